/*
 * Tests how number-formatted and totalled columns appear on written pages of both kinds. pageOf
 * renders a whole text in one call through pageText with fixed settings and semicolon cells by
 * default, and most checks search its output for exact markup fragments. between() cuts out the
 * stretch from one marker through the end of another, so the footer can be compared whole. The
 * cases cover red negatives, cells that are no number, escaping of a format's own texts, short
 * rows, totals in the footer and each column's own decimal mark. One test drives makePageWriter
 * directly to read which cells were left out of a total after finish().
 */
#include "document_text.h"
#include "page/number_cells.h"
#include "page/page_of_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tabvane {
namespace {

// Defaults to kSemicolon because the fixtures separate cells with ';'.
std::string pageOf(const PageFormat& format, const ColumnTable& columns, const std::string& text,
                   Dialect dialect = kSemicolon)
{
    return pageText(PageSettings{"t"}, format, columns, text, dialect);
}

PageFormat modern()
{
    PageFormat format;
    format.kind = PageKind::Modern;
    return format;
}

// Starts from the "en" preset, which gives "-1,234.50", and adds two places and red negatives.
NumberFormat redTwoPlaces()
{
    NumberFormat format = *presetFormat("en");
    format.places = 2;
    format.negative = NegativeStyle::Red;
    return format;
}

// Returns from the start of from through the end of to, searching for to only from from's
// position. If either is missing the result is empty; a missing from makes find start at npos and
// fail too.
std::string between(const std::string& page, std::string_view from, std::string_view to)
{
    const auto start = page.find(from);
    const auto end = page.find(to, start);
    return start == std::string::npos || end == std::string::npos ? std::string()
                                                                  : page.substr(start, end + to.size() - start);
}

// A header row, a negative amount, a non-number holding '&' to test escaping, a quoted cell and a
// plain 7.
const std::string kAccounts = "item;amount\r\ntea;-1234.5\r\nN/A;x&y\r\n\"big\";7\r\n";

TEST(NumberPages, ClassicRedNegativeIsAFontInsideTheCellsFont)
{
    ColumnTable columns;
    columns.reset(2);
    columns.setNumberFormat(2, redTwoPlaces());
    const std::string page = pageOf(PageFormat{}, columns, kAccounts);
    // On the classic page, red is a font nested inside the cell's own font.
    EXPECT_NE(page.find("<FONT SIZE=\"+0\" FACE=\"Arial\"><FONT COLOR=\"#CC0000\">-1,234.50</FONT></FONT></TD>"),
              std::string::npos);
    // "x&y" is no number, so it is written as it stands, only escaped.
    EXPECT_NE(page.find("FACE=\"Arial\">x&amp;y</FONT>"), std::string::npos);  // no number: as it stands
    EXPECT_NE(page.find("FACE=\"Arial\">7.00</FONT>"), std::string::npos);
    EXPECT_NE(page.find("FACE=\"Arial\">amount</FONT>"), std::string::npos);

    // Without the format the page is the one it always was.
    ColumnTable plain;
    plain.reset(2);
    // A page built with no formats is the reference; clearing column 2's format must reproduce it
    // byte for byte.
    const std::string before = pageOf(PageFormat{}, plain, kAccounts);
    ColumnTable shown = columns;
    shown.setNumberFormat(2, std::nullopt);
    EXPECT_EQ(pageOf(PageFormat{}, shown, kAccounts), before);
}

TEST(NumberPages, ClassicKeepsALineBreakInAHeldCell)
{
    ColumnTable columns;
    columns.setNumberFormat(1, redTwoPlaces());
    // The quoted cell holds a line break, is no number and is written with <BR>; "5" in the same
    // column is still formatted.
    const std::string page = pageOf(PageFormat{}, columns, "\"1\n2\",-3\r\n5\r\n", kCommaCsv);
    EXPECT_NE(page.find(">1<BR>2</FONT>"), std::string::npos) << page;
    EXPECT_NE(page.find(">5.00</FONT>"), std::string::npos);
}

// A cell too long to be held as a number goes out whole, on either page,
// and with links a formatted column's address still becomes a link.
TEST(NumberPages, CellsThatAreNoNumberAreWrittenWhole)
{
    // A cell three times longer than the most a held cell keeps, plus "x<", must still appear in
    // full and escaped on both page kinds.
    const std::string longCell(3 * HeldCell::kMostHeld + 5, 'w');
    for (const PageKind kind : {PageKind::Classic, PageKind::Modern}) {
        PageFormat format;
        format.kind = kind;
        ColumnTable columns;
        columns.setNumberFormat(1, redTwoPlaces());
        const std::string page = pageOf(format, columns, "-3\r\n" + longCell + "x<\r\n");
        EXPECT_NE(page.find(longCell + "x&lt;"), std::string::npos) << "page kind " << static_cast<int>(kind);
    }
    PageFormat format = modern();
    format.links = true;
    ColumnTable columns;
    columns.setNumberFormat(1, redTwoPlaces());
    // With links on, an address in a formatted column still becomes a link with '&' escaped, while
    // "-3" in the same column is formatted.
    const std::string page = pageOf(format, columns, "-3\r\nhttps://example.org/a?b=1&c=2\r\n");
    EXPECT_NE(page.find("<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(">-3.00"), std::string::npos) << page;
}

// A format's own texts are the user's: markup in them is escaped whichever
// road the cell takes (a plain cell, a cell with its own currency sign, which
// the format's replaces, a blank one).
TEST(NumberPages, AFormatsTextsAreEscapedOnEveryRoad)
{
    // The prefix, suffix and empty text all hold markup characters, so each road must escape them.
    NumberFormat format = redTwoPlaces();
    format.prefix = "<b>";
    format.suffix = " \"&\"";
    format.empty = "<none>";
    for (const PageKind kind : {PageKind::Classic, PageKind::Modern}) {
        PageFormat page;
        page.kind = kind;
        ColumnTable columns;
        columns.setNumberFormat(1, format);
        // The rows are a plain negative, "$7" whose own sign the prefix replaces, a blank cell
        // that takes the empty text, and a plain 8.
        const std::string text = pageOf(page, columns, "-1234.5\r\n$7\r\n\r\n8\r\n");
        for (const char* shown : {">-&lt;b&gt;1,234.50 &quot;&amp;&quot;<", ">&lt;b&gt;7.00 &quot;&amp;&quot;<",
                                  ">&lt;none&gt;<", ">&lt;b&gt;8.00 &quot;&amp;&quot;<"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " on page kind " << static_cast<int>(kind);
        // No raw "<b>" may appear anywhere, so no road writes the prefix unescaped.
        EXPECT_EQ(text.find("<b>"), std::string::npos);
    }
}

TEST(NumberPages, ModernRedNegativeTakesTheNegClassAndOneRule)
{
    ColumnTable columns;
    columns.setNumberFormat(2, redTwoPlaces());
    PageFormat format = modern();
    format.header = true;
    const std::string page = pageOf(format, columns, kAccounts);
    // Red negatives on the modern page use one stylesheet rule and a neg class on each such cell.
    EXPECT_NE(page.find("table.tabvane .neg{color:#cc0000}\r\n"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"c2 neg\">-1,234.50"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"c2\">x&amp;y"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\" class=\"c2\">amount"), std::string::npos);

    // With inline styles the cell also carries the colour itself.
    format.inlineStyles = true;
    columns.reset(2);
    const std::string inlined = pageOf(format, columns, kAccounts);
    EXPECT_NE(inlined.find("<td class=\"c2 neg\" style=\"color:#cc0000\">-1,234.50"), std::string::npos) << inlined;

    format.inlineStyles = false;
    // A fragment prefixes its class names with "tabvane-".
    format.fragment = true;
    EXPECT_NE(pageOf(format, columns, kAccounts).find("<td class=\"tabvane-c2 tabvane-neg\">"), std::string::npos);
}

TEST(NumberPages, FirstRowIsFormattedWhenItIsNoHeader)
{
    ColumnTable columns;
    NumberFormat format;
    format.places = 1;
    columns.setNumberFormat(1, format);
    // Without a header the first row is data, so "3" is formatted to "3.0" like the rest.
    const std::string page = pageOf(modern(), columns, "3\r\n4\r\n");
    EXPECT_NE(page.find("<td class=\"c1\">3.0</tr>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"c1\">4.0</tr>"), std::string::npos);
}

TEST(NumberPages, AShortRowKeepsEveryCellOfAFormattedColumn)
{
    ColumnTable columns;
    columns.setNumberFormat(2, redTwoPlaces());
    columns.setNumberFormat(3, redTwoPlaces());
    // The row "only" still gets empty cells for formatted columns 2 and 3, and "-2" in column 2
    // turns red.
    const std::string page = pageOf(modern(), columns, "a;b;c\r\nonly\r\n1;-2\r\n");
    EXPECT_NE(page.find("<tr><td class=\"c1\">only<td class=\"c2\"><td class=\"c3\"></tr>"), std::string::npos) << page;
    EXPECT_NE(page.find("<tr><td class=\"c1\">1<td class=\"c2 neg\">-2.00<td class=\"c3\"></tr>"), std::string::npos)
        << page;
}

// Column 2 sums 0.1 + 0.2 to exactly 0.3 and skips "n/a". Column 3 reads "1.234,5" and "-0,25"
// with comma decimals, giving 1234.25, written "1.234,25" by the "de" preset. Column 1 holds the
// word "Total", and the escaped note spans all 3 columns.
TEST(NumberPages, TotalsAreExactAndTheNoteSpansAllColumns)
{
    ColumnTable columns;
    columns.setTotal(2, true);
    columns.setTotal(3, true);
    NumberFormat de = *presetFormat("de");
    de.places = 2;
    columns.setNumberFormat(3, de);
    PageFormat format = modern();
    format.header = true;
    format.note = "Source: <ledger>";
    const std::string text = "what;a;b\r\nx;0.1;1.234,5\r\ny;0.2;-0,25\r\nz;n/a;\r\n";
    const std::string page = pageOf(format, columns, text);
    EXPECT_EQ(between(page, "<tfoot>", "</tfoot>\r\n"),
              "<tfoot>\r\n<tr><td class=\"c1\">Total<td class=\"c2\">0.3<td class=\"c3\">1.234,25</tr>\r\n"
              "<tr><td colspan=\"3\">Source: &lt;ledger&gt;</tr>\r\n</tfoot>\r\n");
    // The footer must follow the body.
    EXPECT_LT(page.find("</tbody>"), page.find("<tfoot>"));

    // The first column summed holds its total, not the word.
    ColumnTable first;
    first.setTotal(1, true);
    // When column 1 is summed, its footer cell holds 1.5 + 2.25 - 1 = 2.75 instead of the word.
    const std::string summed = pageOf(modern(), first, "1.5\r\n2.25\r\n-1\r\n");
    EXPECT_EQ(between(summed, "<tfoot>", "</tfoot>\r\n"), "<tfoot>\r\n<tr><td class=\"c1\">2.75</tr>\r\n</tfoot>\r\n");
}

TEST(NumberPages, CellsLeftOutOfATotalAreCounted)
{
    ColumnTable columns;
    columns.setTotal(1, true);
    std::string out;
    StringSink sink(out, std::string::npos);
    const InputText input = inputOf("1\r\nx\r\n2\r\n\r\nn/a\r\n");
    // Surveys the table first so the writer gets the same survey a full run would pass it.
    const TableSurvey survey = surveyTable(input, kSemicolon, {.shape = true, .numbers = true});
    const std::unique_ptr<PageWriter> writer =
        makePageWriter(PageSettings{"t"}, modern(), columns, kSemicolon, survey, "utf-8", sink);
    writer->feed(input.text());
    writer->finish();
    ASSERT_EQ(writer->leftOutOfTotals().size(), 1U);
    EXPECT_EQ(writer->leftOutOfTotals()[0].column, 1);
    // "x" and "n/a" are counted as left out; the blank line is not, so the count is 2 and the
    // total 1 + 2 = 3.
    EXPECT_EQ(writer->leftOutOfTotals()[0].cells, 2U);
    EXPECT_NE(out.find("<td class=\"c1\">3</tr>\r\n</tfoot>"), std::string::npos);
}

TEST(NumberPages, ColumnsReadTheirOwnDecimalMark)
{
    ColumnTable columns;
    NumberFormat en = *presetFormat("en");
    en.places = 3;
    columns.setNumberFormat(1, en);
    columns.setNumberFormat(2, en);
    // Column 1 shows comma decimals elsewhere; column 2 only "1,234".
    const std::string page = pageOf(modern(), columns, "1,234;1,234\r\n0,5;7\r\n");
    EXPECT_NE(page.find("<td class=\"c1\">1.234<td class=\"c2\">1,234.000</tr>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"c1\">0.500<td class=\"c2\">7.000</tr>"), std::string::npos);
}

}  // namespace
}  // namespace tabvane
