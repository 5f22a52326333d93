/*
 * Tests CellSpans, the blocks of cells a page joins into one, read here as row, column, row count
 * and column count, all counted from zero. spansCut and spansWithin trim a list of spans to a
 * table or to an area. pageWithSpans renders comma CSV through writePage into a string, and rowsOf
 * keeps only the table rows, so each case compares just what spans change. The modern page writes
 * colspan and rowspan and leaves out the cells a span covers; the classic page ignores spans.
 */
#include "document_text.h"
#include "page/page_of_format.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// With `red`, the third column shows its negative numbers in red.
std::string pageWithSpans(const PageFormat& format, const std::string& text, const CellSpans& spans, bool red = false)
{
    ColumnTable columns;
    // Resetting to the first record's cell count gives each column its start values before the
    // page is written.
    columns.reset(static_cast<int>(firstRecordCells(text, kCommaCsv)));
    if (red) {
        NumberFormat number;
        number.negative = NegativeStyle::Red;
        // Column numbers start at one, so this is the third column, whose cells carry class c3.
        columns.setNumberFormat(3, number);
    }
    std::string out;
    StringSink sink(out, std::string::npos);
    writePage(PageSettings{}, format, columns, inputOf(text), kCommaCsv, sink, spans);
    return out;
}

// The rows of the page's table, from the first "<tr" to the last "</tr>".
std::string rowsOf(const std::string& page)
{
    const auto from = page.find("<tr");
    const auto to = page.rfind("</tr>\r\n");
    // The 7 is the length of "</tr>" plus CR LF, so the last row's end is kept; a page without
    // rows gives empty text.
    return from == std::string::npos || to == std::string::npos ? std::string() : page.substr(from, to + 7 - from);
}

TEST(CellSpans, KeepOnlyWhatFitsTheTableAndItsHeaderRow)
{
    struct Case {
        CellSpans spans;
        bool header;
        CellSpans cut;
    };
    // In a table of 4 rows and 3 columns, {2,1,1,3} loses the column past the third and {2,0,5,1}
    // keeps 2 of its 5 rows. With a header row, a span starting in row 0 is cut to that row. A
    // span left as one cell is dropped, as {0,0,2,1} is, and so is one starting past the last
    // column, as {1,3,2,2}.
    const Case cases[] = {
        {{{0, 0, 2, 2}, {2, 1, 1, 3}}, false, {{0, 0, 2, 2}, {2, 1, 1, 2}}},
        {{{0, 0, 2, 2}, {1, 2, 2, 1}}, true, {{0, 0, 1, 2}, {1, 2, 2, 1}}},
        {{{0, 0, 2, 1}, {3, 0, 2, 2}, {1, 3, 2, 2}}, true, {{3, 0, 1, 2}}},
        {{{2, 0, 5, 1}}, false, {{2, 0, 2, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spansCut(c.spans, 4, 3, c.header), c.cut);
}

TEST(CellSpans, AreCutToTheirAreaFromItsCorner)
{
    // The area {1,1,4,3} covers rows 1-4 and columns 1-3. {0,0,3,2} keeps rows 1-2 of column 1 and
    // {3,2,1,9} keeps columns 2-3, each moved so the area's corner becomes 0,0. {1,1,2,2} is left
    // out though it lies inside the area; it shares cell 1,1 with the first span.
    const CellSpans spans =
        spansWithin({{0, 0, 3, 2}, {3, 2, 1, 9}, {9, 9, 2, 2}, {1, 1, 2, 2}, {5, 5, 1, 1}}, {1, 1, 4, 3});
    EXPECT_EQ(spans, (CellSpans{{0, 0, 2, 1}, {2, 1, 1, 2}}));
}

TEST(CellSpans, SpanTheirCellsOnTheModernPage)
{
    const std::string text = "Title,,,Other\nBig,,-1,\n,,3,4\n";
    const CellSpans spans = {{0, 0, 1, 3}, {1, 0, 2, 2}, {1, 2, 1, 2}};
    struct Case {
        const char* name;
        void (*change)(PageFormat&);
        std::string rows;
        bool red = false;
    };
    // Big's rowspan covers the first two cells of the last row, so that row writes only c3 and c4.
    // Row headers turn only Big into a th, and numbersRight leaves the rows as the header case has
    // them. With the first column kept in view, the rowspan is dropped and the covered cells come
    // back empty, while colspans stay.
    const Case cases[] = {
        {"plain", [](PageFormat&) {},
         "<tr><td class=\"c1\" colspan=\"3\">Title<td class=\"c4\">Other</tr>\r\n"
         "<tr><td class=\"c1\" colspan=\"2\" rowspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n"},
        {"header", [](PageFormat& f) { f.header = true; },
         "<tr><th scope=\"col\" class=\"c1\" colspan=\"3\">Title<th scope=\"col\" class=\"c4\">Other</tr>\r\n"
         "</thead>\r\n"
         "<tbody>\r\n"
         "<tr><td class=\"c1\" colspan=\"2\" rowspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n"},
        {"header and row header", [](PageFormat& f) { f.header = f.rowHeader = true; },
         "<tr><th scope=\"col\" class=\"c1\" colspan=\"3\">Title<th scope=\"col\" class=\"c4\">Other</tr>\r\n"
         "</thead>\r\n"
         "<tbody>\r\n"
         "<tr><th scope=\"row\" class=\"c1\" colspan=\"2\" rowspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n"},
        {"numbers right", [](PageFormat& f) { f.header = f.numbersRight = true; },
         "<tr><th scope=\"col\" class=\"c1\" colspan=\"3\">Title<th scope=\"col\" class=\"c4\">Other</tr>\r\n"
         "</thead>\r\n"
         "<tbody>\r\n"
         "<tr><td class=\"c1\" colspan=\"2\" rowspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n"},
        {"numbers in red", [](PageFormat&) {},
         "<tr><td class=\"c1\" colspan=\"3\">Title<td class=\"c4\">Other</tr>\r\n"
         "<tr><td class=\"c1\" colspan=\"2\" rowspan=\"2\">Big<td class=\"c3 neg\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n",
         true},
        {"first column in view", [](PageFormat& f) { f.stickyColumn = true; },
         "<tr><td class=\"c1\" colspan=\"3\">Title<td class=\"c4\">Other</tr>\r\n"
         "<tr><td class=\"c1\" colspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr><td class=\"c1\"><td class=\"c2\"><td class=\"c3\">3<td class=\"c4\">4</tr>\r\n"},
        {"email form", [](PageFormat& f) { f.header = f.inlineStyles = true; },
         "<tr style=\"text-align:left;font-family:&quot;Arial&quot;;font-size:medium\"><th scope=\"col\" class=\"c1\" "
         "align=\"left\" style=\"text-align:left\" colspan=\"3\">Title<th scope=\"col\" class=\"c4\" align=\"left\" "
         "style=\"text-align:left\">Other</tr>\r\n"
         "</thead>\r\n"
         "<tbody>\r\n"
         "<tr style=\"text-align:left;font-family:&quot;Arial&quot;;font-size:medium\"><td class=\"c1\" colspan=\"2\" "
         "rowspan=\"2\">Big<td class=\"c3\" colspan=\"2\">-1</tr>\r\n"
         "<tr style=\"text-align:left;font-family:&quot;Arial&quot;;font-size:medium\"><td class=\"c3\">3<td "
         "class=\"c4\">4</tr>\r\n"},
    };
    for (const Case& c : cases) {
        const std::string page = pageWithSpans(modernWith(c.change), text, spans, c.red);
        EXPECT_EQ(rowsOf(page), c.rows) << c.name;
    }
}

TEST(CellSpans, LeaveTheClassicPageAndTheSortScriptOutOfSpans)
{
    const std::string text = "Fruit,,Price\nPear,,2\n";
    const CellSpans spans = {{1, 0, 1, 2}};
    // Spans change nothing on the classic page, and on the sortable page any real span removes the
    // script.
    EXPECT_EQ(pageWithSpans(PageFormat{}, text, spans), pageWithSpans(PageFormat{}, text, {}));
    const PageFormat sortable = modernWith([](PageFormat& f) { f.header = f.interactive = true; });
    EXPECT_NE(pageWithSpans(sortable, text, {}).find("<script>"), std::string::npos);
    const std::string spanned = pageWithSpans(sortable, text, spans);
    EXPECT_NE(spanned.find("<td class=\"c1\" colspan=\"2\">Pear<td class=\"c3\">2</tr>"), std::string::npos);
    EXPECT_EQ(spanned.find("<script>"), std::string::npos);
    // A span the header row cuts to one cell is none.
    EXPECT_NE(pageWithSpans(sortable, text, {{0, 2, 2, 1}}).find("<script>"), std::string::npos);
}

}  // namespace
}  // namespace tabvane
