#pragma once

#include "page/page_settings.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/cell_spans.h"
#include "table/column_table.h"
#include "text/input_text.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tabvane {

// One input and the look of its columns, as both front ends hold it: the
// window one for the whole run, the converter one per input. Loading reads
// the input, splits it as its dialect says and finds its code page once;
// a failed load changes nothing. A copy is a snapshot for work done
// elsewhere: it shares the loaded text, which stays while either holds it.
class Conversion {
public:
    explicit Conversion(std::size_t capacity = kTextCapacity) : capacity(capacity) {}

    // Throws OpenError or CapacityError.
    void load(const std::string& path, Dialect dialect);
    // As load, and a pipe by name too, given up when it stays silent for
    // `silence`.
    void loadFileOrPipe(const std::string& path, Dialect dialect, std::chrono::milliseconds silence);
    // Bytes from elsewhere (the clipboard, a workbook's sheet with its merged
    // cells, a test); `name` stands for them in messages.
    void loadBytes(std::string_view bytes, const std::string& name, Dialect dialect, CellSpans spans = {});

    // Resets the columns of the first record and gives their number.
    int analyseColumns();

    ColumnTable& columns() { return columnTable; }
    const ColumnTable& columns() const { return columnTable; }
    const InputText& input() const { return *inputText; }
    Dialect dialect() const { return inputDialect; }
    // The merged cells of a workbook's sheet; a text has none.
    const CellSpans& spans() const { return inputSpans; }

private:
    void take(InputText loaded, Dialect dialect, CellSpans spans = {});

    std::size_t capacity;
    std::shared_ptr<const InputText> inputText = std::make_shared<const InputText>();
    Dialect inputDialect = kWholeRecords;
    CellSpans inputSpans;
    ColumnTable columnTable;
};

}  // namespace tabvane
