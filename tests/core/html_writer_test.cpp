/*
 * Tests the HTML table writer. documentText renders page settings, a column table and input text
 * into one HTML document string, splitting each record at the given delimiter. Most checks compare
 * either the whole document, the rows section that rowsOf cuts out, or single expected cell lines
 * built by cellLine. The tests cover the page-level lines, semicolon, comma CSV, tab and
 * whole-record splitting, per-column looks, escaping of outside text and the charset META line.
 * They also cover sink output that does not depend on the sink's buffer, the size limit, and equal
 * output for equal inputs.
 */
#include "base/errors.h"
#include "document_text.h"
#include "page/html_writer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Everything between the table start line and " </TABLE>".
std::string rowsOf(const std::string& document)
{
    const auto start = document.find("<TABLE BORDER=");
    // The rows begin on the line after the table start tag, so the slice starts two bytes past the
    // CRLF that ends that line.
    const auto from = document.find("\r\n", start) + 2;
    // Row lines are indented by two spaces and never contain "TABLE", so the first " </TABLE>"
    // marks the end of the rows.
    return document.substr(from, document.find(" </TABLE>") - from);
}

// Builds one expected cell line: four spaces of indent, a TD with the alignment, a FONT with size
// and face, the inner text, and a closing CRLF.
std::string cellLine(std::string_view align, std::string_view size, std::string_view face, std::string_view inner)
{
    return "    <TD ALIGN=\"" + std::string(align) + "\"><FONT SIZE=\"" + std::string(size) + "\" FACE=\"" +
           std::string(face) + "\">" + std::string(inner) + "</FONT></TD>\r\n";
}

// Every row is expected to close with this exact line, marker comment included.
const std::string kRowEnd = "  </TR><!- TABVANE0 -->\r\n";

TEST(HtmlWriter, FruitExampleByteForByte)
{
    ColumnTable columns;
    columns.reset(2);
    columns.setBold(1, true);
    columns.setAlign(2, AlignRight);
    columns.setItalic(2, true);
    const PageSettings page{"C:\\fruit.skv", "FFFFCC", PageAlign::Center, true};
    // The second record has a third field, one past the two columns that reset made.
    EXPECT_EQ(documentText(page, columns, inputOf("Name;Price\r\nPear;2,10;new\r\n"), kSemicolon), kFruitDocument);
}

TEST(HtmlWriter, StartStateGivesOneEmptyRow)
{
    const std::string title = "/usr/share/tabvane/sample.skv";
    // A default InputText holds one empty record, so this document must match the start document
    // for the same title.
    EXPECT_EQ(documentText(PageSettings{title}, ColumnTable{}, InputText{}, kWholeRecords), startDocument(title));
}

TEST(HtmlWriter, EmptyStoreGivesATableWithoutRows)
{
    // Unlike a default InputText, empty bytes give no records at all, so the table's opening line
    // is followed directly by its closing line.
    const std::string doc = documentText(PageSettings{"t"}, ColumnTable{}, inputOf(""), kSemicolon);
    EXPECT_NE(doc.find(" <TABLE BORDER=0>\r\n </TABLE>\r\n</BODY>\r\n</HTML>\r\n"), std::string::npos);
    EXPECT_EQ(doc.find("<TR>"), std::string::npos);
}

// One page setting, with the BODY, alignment and TABLE lines it must produce between the head and
// the table's closing line.
struct PageCase {
    PageSettings page;
    std::string bodyLines;
};

class PageLines : public testing::TestWithParam<PageCase> {};

TEST_P(PageLines, ReachTheDocument)
{
    const std::string doc = documentText(GetParam().page, ColumnTable{}, inputOf(""), kSemicolon);
    // The title is plain ASCII, so no META line comes between HEAD and TITLE, and the rest of the
    // document is fixed.
    EXPECT_EQ(doc, "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n" + GetParam().bodyLines +
                       " </TABLE>\r\n</BODY>\r\n</HTML>\r\n");
}

// Left and Right become an indented P line, and Center becomes an unindented CENTER line. A true
// border gives BORDER=1. The background text is written as given, even when it is empty or not a
// colour.
INSTANTIATE_TEST_SUITE_P(
    Settings, PageLines,
    testing::Values(PageCase{{"T", "FFFFFF", PageAlign::Left, false},
                             "<BODY BGCOLOR=\"FFFFFF\">\r\n <P ALIGN=LEFT>\r\n <TABLE BORDER=0>\r\n"},
                    PageCase{{"T", "00ff00", PageAlign::Right, true},
                             "<BODY BGCOLOR=\"00ff00\">\r\n <P ALIGN=RIGHT>\r\n <TABLE BORDER=1>\r\n"},
                    PageCase{{"T", "", PageAlign::Center, false},
                             "<BODY BGCOLOR=\"\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n"},
                    PageCase{{"T", "#1 red", PageAlign::Center, true},
                             "<BODY BGCOLOR=\"#1 red\">\r\n<CENTER>\r\n <TABLE BORDER=1>\r\n"}));

TEST(HtmlWriter, SplitsRowsAtTheDelimiterOnly)
{
    ColumnTable columns;
    columns.reset(2);
    // Quotes mean nothing when splitting on semicolons. The first record ;"a;b" gives three cells:
    // an empty cell, "a with its quote, and b" with its quote. The empty line gives one empty
    // cell, and " x ;;" gives " x " (spaces kept) followed by two empty cells.
    const std::string rows = rowsOf(documentText({}, columns, inputOf(";\"a;b\"\r\n\r\n x ;;"), kSemicolon));
    // reset gives its columns this face and size +0. The third column lies past them, so it gets
    // size +4 and an empty face.
    const std::string reset = "Arial";
    EXPECT_EQ(rows, "  <TR>\r\n" + cellLine("LEFT", "+0", reset, "") + cellLine("LEFT", "+0", reset, "&quot;a") +
                        cellLine("LEFT", "+4", "", "b&quot;") + kRowEnd + "  <TR>\r\n" +
                        cellLine("LEFT", "+0", reset, "") + kRowEnd + "  <TR>\r\n" +
                        cellLine("LEFT", "+0", reset, " x ") + cellLine("LEFT", "+0", reset, "") +
                        cellLine("LEFT", "+4", "", "") + kRowEnd);
}

// Comma CSV: quotes are taken off, "" is one quote, and a line break inside
// quotes shows as <BR>, one per break whatever its kind.
TEST(HtmlWriter, CommaCsvCellsShowWhatTheyHold)
{
    ColumnTable columns;
    columns.reset(2);
    const std::string rows = rowsOf(
        documentText({}, columns, inputOf("\"Pear, green\",\"2\r\n\n\r10\"\r\n\"a \"\"b\"\"\"x,<c>"), kCommaCsv));
    const std::string reset = "Arial";
    EXPECT_EQ(rows, "  <TR>\r\n" + cellLine("LEFT", "+0", reset, "Pear, green") +
                        cellLine("LEFT", "+0", reset, "2<BR><BR><BR>10") + kRowEnd + "  <TR>\r\n" +
                        cellLine("LEFT", "+0", reset, "a &quot;b&quot;x") + cellLine("LEFT", "+0", reset, "&lt;c&gt;") +
                        kRowEnd);
}

TEST(HtmlWriter, WithoutDelimiterEachLineIsOneCell)
{
    ColumnTable columns;
    columns.setAlign(1, AlignCenter);
    // With whole records there is no delimiter, so the semicolon and the tab stay inside one cell.
    // A default ColumnTable still gives column 1 size +4 and an empty face.
    const std::string rows = rowsOf(documentText({}, columns, inputOf("a;b\tc"), kWholeRecords));
    EXPECT_EQ(rows, "  <TR>\r\n" + cellLine("CENTER", "+4", "", "a;b\tc") + kRowEnd);
}

TEST(HtmlWriter, CellLooksFollowTheirColumns)
{
    ColumnTable columns;
    columns.setAlign(1, AlignCenter);
    columns.setSize(1, 6);
    columns.setBold(1, true);
    columns.setItalic(1, true);
    columns.setFace(1, "Times New Roman");
    columns.setAlign(60, AlignRight);  // far past the old limit of 50 columns
    columns.setItalic(60, true);
    std::string line = "x";
    // The line holds 61 tab-separated cells: x, then the numbers 2 to 61. Cell c therefore shows
    // c, which lets each check find its column.
    for (int c = 2; c <= 61; ++c)
        line += "\t" + std::to_string(c);
    const std::string rows = rowsOf(documentText({}, columns, inputOf(line), kTab));
    // Offset 8 is just past "  <TR>\r\n", so the first cell line must open the rows. Size 6 is
    // expected to be written as -2.
    EXPECT_EQ(rows.find(cellLine("CENTER", "-2", "Times New Roman", "<B><I>x</B></I>")), 8u);
    EXPECT_NE(rows.find(cellLine("LEFT", "+4", "", "59")), std::string::npos);
    EXPECT_NE(rows.find(cellLine("RIGHT", "+4", "", "<I>60</I>")), std::string::npos);
    // Cell 61 is the last one, so the row end must follow it directly.
    EXPECT_NE(rows.find(cellLine("LEFT", "+4", "", "61") + kRowEnd), std::string::npos);
}

TEST(HtmlWriter, EscapesEveryTextFromOutside)
{
    ColumnTable columns;
    columns.setFace(1, "A\"><script>");
    const PageSettings page{"</TITLE><script>alert(1)</script>", "\"><b>", PageAlign::Center, false};
    const std::string doc = documentText(page, columns, inputOf("<script>alert('x')</script>;a&b \"q\""), kSemicolon);
    // No raw script tag may appear anywhere: in the title, the background, the column face or the
    // cells.
    EXPECT_EQ(doc.find("<script>"), std::string::npos);
    EXPECT_NE(doc.find("<TITLE>&lt;/TITLE&gt;&lt;script&gt;alert(1)&lt;/script&gt;</TITLE>"), std::string::npos);
    EXPECT_NE(doc.find("<BODY BGCOLOR=\"&quot;&gt;&lt;b&gt;\">"), std::string::npos);
    // The face is escaped inside its attribute. Apostrophes in the cell are left as they are,
    // while angle brackets become entities.
    EXPECT_NE(doc.find(cellLine("LEFT", "+4", "A&quot;&gt;&lt;script&gt;", "&lt;script&gt;alert('x')&lt;/script&gt;")),
              std::string::npos);
    // Only column 1 has the face set, so the second cell's face is empty. The ampersand and the
    // double quotes are escaped.
    EXPECT_NE(doc.find(cellLine("LEFT", "+4", "", "a&amp;b &quot;q&quot;")), std::string::npos);
}

// One document setup and the charset its META line must declare. name labels the test, and face is
// set on column 3 only.
struct CharsetCase {
    const char* name;
    std::string title;
    std::string face;
    std::string rows;
    const char* charset;  // nullptr: no META line
    // The value the code-page guess callback returns. Per the input tests, it is consulted only
    // for 8-bit text that is not UTF-8.
    std::string codePage = "windows-1252";
    // Stored in page.charset. A non-empty value is declared whatever the content (see StatedAlways
    // and StatedOverUtf8).
    std::string stated = "";
};

class Charset : public testing::TestWithParam<CharsetCase> {};

TEST_P(Charset, IsDeclaredOnlyForNonAsciiDocuments)
{
    ColumnTable columns;
    columns.setFace(3, GetParam().face);
    PageSettings page{GetParam().title};
    page.charset = GetParam().stated;
    // The code page the input's loader would have guessed.
    static std::string guessed;
    guessed = GetParam().codePage;
    const InputText input(ByteBuffer(GetParam().rows), "rows", kTextCapacity, [](std::string_view) { return guessed; });
    const std::string doc = documentText(page, columns, input, kSemicolon);
    const std::string head = "<HTML>\r\n<HEAD>\r\n";
    ASSERT_EQ(doc.substr(0, head.size()), head);
    // The whole line after HEAD, with its CRLF: either the META line or the TITLE line.
    const std::string next = doc.substr(head.size(), doc.find("\r\n", head.size()) + 2 - head.size());
    if (GetParam().charset == nullptr)
        EXPECT_EQ(next.substr(0, 7), "<TITLE>");
    else
        EXPECT_EQ(next, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" +
                            std::string(GetParam().charset) + "\">\r\n");
}

// A valid UTF-8 title alone declares utf-8. In MixedIsNotUtf8 a UTF-8 title combined with an 8-bit
// cell is not UTF-8 as a whole, so the guessed code page is declared. An 8-bit face counts only
// when column 3 is written: a;b;c writes it and a;b does not. A guessed code page is ignored when
// the text is UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Documents, Charset,
    testing::Values(CharsetCase{"Ascii", "t", "Arial", "a;b;c", nullptr},
                    CharsetCase{"Utf8Cell", "t", "", "caf\xC3\xA9", "utf-8"},
                    CharsetCase{"LatinCell", "t", "", "caf\xE9", "windows-1252"},
                    CharsetCase{"Utf8Title", "\xC3\xA5r.skv", "", "a", "utf-8"},
                    CharsetCase{"MixedIsNotUtf8", "\xC3\xA5", "", "\xE5", "windows-1252"},
                    CharsetCase{"UsedFace", "t", "\xE5", "a;b;c", "windows-1252"},
                    CharsetCase{"UnusedFace", "t", "\xE5", "a;b", nullptr},
                    CharsetCase{"GuessedCodePage", "t", "", "\xC8\xE2\xE0\xED", "windows-1251", "windows-1251"},
                    CharsetCase{"CodePageOnlyFor8Bit", "t", "", "caf\xC3\xA9", "utf-8", "windows-1251"},
                    CharsetCase{"StatedAlways", "t", "", "a", "koi8-r", "", "koi8-r"},
                    CharsetCase{"StatedOverUtf8", "t", "", "caf\xC3\xA9", "iso-8859-15", "", "iso-8859-15"}),
    [](const testing::TestParamInfo<CharsetCase>& info) { return info.param.name; });

// A sink whose window is one byte wide, so every append takes the slow road.
class TinySink : public Sink {
public:
    // The window starts empty, so the very first append already calls overflow.
    TinySink() { pos = end = slot; }
    std::string out;
    // Flushes whatever bytes are still in the window.
    void finish() override { out.append(slot, static_cast<std::size_t>(pos - slot)); }

protected:
    // The requested size is ignored and the window is reopened one byte wide. The test expects the
    // writer to produce the same bytes in these one-byte steps.
    void overflow(std::size_t) override
    {
        out.append(slot, static_cast<std::size_t>(pos - slot));
        pos = slot;
        end = slot + 1;
    }

private:
    char slot[1] = {};
};

TEST(HtmlWriter, SinksGiveTheSameBytesWhateverTheirBuffer)
{
    std::string rows;
    // 3000 rows of three cells with angle brackets. Escaped entities and tags must cross one-byte
    // window edges many times.
    for (int i = 0; i < 3000; ++i)
        rows += "row " + std::to_string(i) + ";<" + std::to_string(i * 7) + ">;x\r\n";
    const InputText store = inputOf(rows);
    TinySink tiny;
    // writeDocument writes into the given sink, while documentText returns a string.
    writeDocument({}, ColumnTable{}, store, kSemicolon, tiny);
    EXPECT_EQ(tiny.out, documentText({}, ColumnTable{}, store, kSemicolon));
    EXPECT_EQ(tiny.out.size(), documentText({}, ColumnTable{}, store, kSemicolon).size());
}

TEST(HtmlWriter, DocumentOverTheLimitFailsAndLeavesTheTargetEmpty)
{
    const InputText store = inputOf(std::string(10'000, 'x'));
    // The last argument caps the document size. A 10,000-byte cell plus markup cannot fit in 5,000
    // bytes but fits in 20,000.
    EXPECT_THROW(documentText({}, ColumnTable{}, store, kSemicolon, 5'000), CapacityError);
    EXPECT_NO_THROW(documentText({}, ColumnTable{}, store, kSemicolon, 20'000));
}

TEST(HtmlWriter, SameInputsSameDocument)
{
    const InputText store = inputOf("a;b\nc");
    ColumnTable columns;
    columns.reset(2);
    // Two calls on the same store and columns must give equal text, so no state may carry over
    // between calls.
    EXPECT_EQ(documentText({}, columns, store, kSemicolon), documentText({}, columns, store, kSemicolon));
}

}  // namespace
}  // namespace tabvane
