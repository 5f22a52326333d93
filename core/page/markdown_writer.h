#pragma once

#include "page/page_format.h"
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

// Writes the table as a GitHub-flavoured Markdown pipe table into `sink`,
// each line followed by LF, as a README or a wiki keeps it. The header row
// is the first record with `format.header`, and empty otherwise (the syntax
// needs one); the delimiter row carries each column's alignment; every row
// has as many cells as the widest (the survey's shape). A caption comes
// first, as a paragraph. Bold and italic columns wrap their non-empty cells
// in ** and *. Cells are escaped so that a Markdown reader gives back the
// text as written: nothing in a cell becomes markup or ends the cell.
class MarkdownPageWriter final : public PageWriter {
public:
    MarkdownPageWriter(const PageFormat& format, const ColumnTable& columns, Dialect dialect, const TableSurvey& survey,
                       Sink& sink);
    ~MarkdownPageWriter() override;

    void feed(std::string_view text) override;
    void finish() override;
    std::optional<std::uint64_t> unclosedQuote() const override;

private:
    struct Rows;
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

// The page that shows the table a Markdown table of `format` stands for: the
// modern page with the same header row and caption, as the HTML form of the
// Markdown (the cells' looks, alignment, bold and italic, come from the same
// columns).
PageFormat renderedForm(const PageFormat& format);

// Appends `text` as the content of a Markdown table cell or paragraph,
// escaped as the writer escapes cells.
void appendMarkdownText(Sink& sink, std::string_view text);

}  // namespace tabvane
