#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "page/page_writer.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/column_table.h"
#include "table/table_survey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tabvane {

// Writes the modern page into `sink`, each line followed by CR LF: HTML5
// with one style sheet, in which each column's look is one class rule that
// its cells name, the page settings are rules too, and the options of
// `format` apply. Texts from the user are escaped as on the classic page.
// With `format.fragment` only the style block and the table are written,
// every class starting with the table's class name and '-'. The head is
// written at once, stating `charset` (utf-8 when empty). The survey gives
// the table's shape (every row gets as many cells as the widest, so that the
// table is regular) and the number columns, which use tabular figures, and
// the decimal marks that columns with a number format read their cells with.
// Columns with a total and the format's note make the table's footer.
class ModernPageWriter final : public PageWriter {
public:
    ModernPageWriter(const PageSettings& page, const PageFormat& format, const ColumnTable& columns, Dialect dialect,
                     const TableSurvey& survey, std::string_view charset, Sink& sink);
    ~ModernPageWriter() override;

    void feed(std::string_view text) override;
    void finish() override;
    std::optional<std::uint64_t> unclosedQuote() const override;
    std::vector<LeftOut> leftOutOfTotals() const override;

private:
    struct Rows;
    PageFormat format;
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

}  // namespace tabvane
