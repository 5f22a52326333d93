#pragma once

#include "page/page_settings.h"
#include "page/page_writer.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/column_table.h"
#include "table/number_reading.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tabvane {

// The classic page, of FONT tags, each line followed by CR LF, written into
// `sink`. Cells are the records split as `dialect` says; cell k takes the
// look of column k+1. Texts from the user are escaped. The head states
// `charset` (nothing when empty). A column with a number format writes its
// number cells in it, read with the column's decimal mark from `readings`.
class ClassicPageWriter final : public PageWriter {
public:
    ClassicPageWriter(const PageSettings& page, const ColumnTable& columns, Dialect dialect, std::string_view charset,
                      Sink& sink, const std::vector<NumberReading>& readings = {});
    ~ClassicPageWriter() override;

    void feed(std::string_view text) override;
    void finish() override;
    std::optional<std::uint64_t> unclosedQuote() const override;

    struct Rows;

private:
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

// Appends `text` with & < > " replaced by their character references.
void appendEscaped(Sink& sink, std::string_view text);
// Whether `text` is written as it stands by appendEscaped.
bool escapeFree(std::string_view text);

}  // namespace tabvane
