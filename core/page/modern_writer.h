#pragma once

#include "page/html_writer.h"
#include "page/page_format.h"
#include "page/page_settings.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/column_table.h"
#include "text/input_text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tabvane {

// What the modern page needs to know of the table before its first row.
struct ModernPlan {
    std::size_t records = 0;
    std::size_t widest = 0;  // every row gets as many cells, so that the table is regular
    std::vector<bool> numbers;  // the number columns, which use tabular figures (numbersRight)
};

// Writes the modern page into `sink`, each line followed by CR LF: HTML5
// with one style sheet, in which each column's look is one class rule that
// its cells name, the page settings are rules too, and the options of
// `format` apply. Texts from the user are escaped as on the classic page.
// With `format.fragment` only the style block and the table are written,
// every class starting with the table's class name and '-'. The head is
// written at once, stating `charset` (utf-8 when empty); the rows as the
// text comes, in pieces; finish() ends the page and the sink.
class ModernPageWriter {
public:
    ModernPageWriter(const PageSettings& page, const PageFormat& format, const ColumnTable& columns, Dialect dialect,
                     const ModernPlan& plan, std::string_view charset, Sink& sink);
    ~ModernPageWriter();
    ModernPageWriter(const ModernPageWriter&) = delete;
    ModernPageWriter& operator=(const ModernPageWriter&) = delete;

    void feed(std::string_view text);
    void finish();
    // After finish(): where a quote that never closed opened (RecordScanner).
    std::optional<std::uint64_t> unclosedQuote() const;

private:
    struct Rows;
    PageFormat format;
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

// What the modern page holds besides its cells, as far as its character set
// goes: settingsFacts and the caption.
TextFacts modernSettingsFacts(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                              std::size_t widest);

// The modern page for a whole text.
void writeModernPage(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                     const InputText& input, Dialect dialect, Sink& sink);

}  // namespace tabvane
