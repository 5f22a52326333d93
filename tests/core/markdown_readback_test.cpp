/*
 * Round-trip tests for the Markdown page writer. Cells go in as comma CSV, are written as a
 * Markdown table and turned into HTML by cmark-gfm through readMarkdown, and each cell's text read
 * back must equal the original. kHostile holds texts that Markdown, HTML or the pipe-table syntax
 * would otherwise read specially. The tests cover the header and no-header forms, bold, italic,
 * alignment, a thousand columns with short rows, and the caption. When cmark-gfm is absent they
 * are skipped.
 */
#include "document_text.h"
#include "markdown_reading.h"
#include "page/page_of_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
namespace {

// The cells as comma CSV, each quoted with its quotes doubled.
std::string csvOf(const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Every cell is quoted, so commas and line breaks stay inside it, and a"b is written
            // as "a""b". An empty row gives just CRLF.
            text += c > 0 ? ",\"" : "\"";
            for (char ch : row[c])
                text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

const std::vector<std::string> kHostile = {
    "a|b",
    "|",
    "\\",
    "\\|",
    "C:\\dir\\*.txt",
    "`code`",
    "``",
    "*star*",
    "**",
    "_under_",
    "__init__",
    "snake_case_name",
    "<script>alert(1)</script>",
    "&amp;",
    "&copy; &#65; &#x41;",
    "line\nbreak",
    "\n",
    "  leading",
    "trailing  ",
    " ",
    "\tTAB\t",
    "",
    "日本語の表",
    "😀 🎉 👩‍👩‍👧",
    "[link](http://example.com)",
    "![img](x.png)",
    "<http://example.com>",
    "~~struck~~",
    "# heading",
    "- item",
    "1. item",
    "> quote",
    "---",
    ":--",
    "\"quoted\"",
    "a\\*b",
    "trailing backslash\\",
    "x <br> y",
    "<!-- comment -->",
    "{curly} (round)",
    "$math$",
    "&",
    "www.example.com",
};

// Every cell of `rows`, written as Markdown and read back by cmark-gfm,
// is the text it was, and the table has the widest row's cells in every
// row (padding reads back as empty cells).
void expectReadBack(const PageFormat& format, const ColumnTable& columns,
                    const std::vector<std::vector<std::string>>& rows)
{
    std::string markdown;
    StringSink sink(markdown, std::string::npos);
    // writePage picks the writer from format.kind, which is Markdown here.
    writePage(PageSettings{}, format, columns, inputOf(csvOf(rows)), kCommaCsv, sink);
    const std::optional<std::string> html = readMarkdown(markdown);
    if (!html)
        GTEST_SKIP() << "cmark-gfm is not installed; scripts/packages.sh lists it among the test packages";
    const std::vector<std::vector<std::string>> read = cellsOfTables(*html);
    std::size_t widest = 0;
    for (const auto& row : rows)
        widest = std::max(widest, row.size());
    const std::size_t skipped = format.header ? 0 : 1;  // the empty header row
    // The read-back table has one row per input row, plus the empty header row when the header is
    // off.
    ASSERT_EQ(read.size(), rows.size() + skipped);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& got = read[r + skipped];
        // Short rows must come back padded to the widest row.
        ASSERT_EQ(got.size(), widest) << "row " << r;
        for (std::size_t c = 0; c < widest; ++c)
            EXPECT_EQ(got[c], c < rows[r].size() ? rows[r][c] : std::string()) << "row " << r << ", cell " << c;
    }
}

TEST(MarkdownReadBack, HostileCellsReadBackAsWritten)
{
    std::vector<std::vector<std::string>> rows;
    // Each cell alone in a column, and all of them in one row.
    for (const std::string& cell : kHostile)
        rows.push_back({cell, "x" + cell + "x", cell + cell});
    // This row holds every hostile cell and sets the widest width.
    rows.push_back(kHostile);
    for (const bool header : {false, true}) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                PageFormat format;
                format.kind = PageKind::Markdown;
                format.header = header;
                ColumnTable columns;
                columns.reset(static_cast<int>(kHostile.size()));
                for (int c = 1; c <= static_cast<int>(kHostile.size()); ++c) {
                    columns.setBold(c, bold);
                    columns.setItalic(c, italic);
                    // Columns cycle through align values 0, 1 and 2.
                    columns.setAlign(c, c % 3);
                }
                SCOPED_TRACE(testing::Message() << "header " << header << ", bold " << bold << ", italic " << italic);
                expectReadBack(format, columns, rows);
            }
        }
    }
}

TEST(MarkdownReadBack, AThousandColumnsAndShortRows)
{
    std::vector<std::string> wide;
    for (int c = 0; c < 1000; ++c)
        wide.push_back(kHostile[static_cast<std::size_t>(c) % kHostile.size()]);
    PageFormat format;
    format.kind = PageKind::Markdown;
    format.header = true;
    // The rows are 1, 1000, 1 and 0 cells wide. With the header on, "head" is the header, and the
    // empty row must read back as 1000 empty cells.
    expectReadBack(format, ColumnTable{}, {{"head"}, wide, {"a|b"}, {}});
}

TEST(MarkdownReadBack, TheCaptionReadsBackAsWritten)
{
    PageFormat format;
    format.kind = PageKind::Markdown;
    // Leading and trailing spaces, emphasis, a pipe, HTML tags, an ampersand and code marks must
    // all survive.
    format.caption = "  *Sales* | <b>2026</b> & `more`  ";
    std::string markdown;
    StringSink sink(markdown, std::string::npos);
    writePage(PageSettings{}, format, ColumnTable{}, inputOf("a\r\n"), kSemicolon, sink);
    const std::optional<std::string> html = readMarkdown(markdown);
    if (!html)
        GTEST_SKIP() << "cmark-gfm is not installed; scripts/packages.sh lists it among the test packages";
    ASSERT_TRUE(html->starts_with("<p>")) << *html;
    // The caption is expected as the first paragraph. Its text between the 3-byte "<p>" and "</p>"
    // must equal the caption exactly, spaces included.
    EXPECT_EQ(cellText(html->substr(3, html->find("</p>") - 3)), format.caption);
}

}  // namespace
}  // namespace tabvane
