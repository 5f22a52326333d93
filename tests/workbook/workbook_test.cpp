/*
 * Tests the workbook reader end to end. Each case builds an .xlsx or .ods in a temporary folder
 * with the zip maker, opens it through ZipArchive::openFile and Workbook, and compares either the
 * sheet's CSV text or the refusal message with an exact expected string. All of the fixture's
 * helpers share one TempDir, so every file a test writes lives in the same folder and needs its
 * own name. Errors surface as OpenError either while opening or while readSheet parses a part,
 * which is why refusal reads the active sheet before it reports success.
 */
#include "base/errors.h"
#include "temp_dir.h"
#include "workbook/workbook.h"
#include "workbook/zip_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace tabvane;
using namespace tabvane::workbook;
using tabvane::testing::odsEntries;
using tabvane::testing::writeZip;
using tabvane::testing::xlsxEntries;
using tabvane::testing::XlsxParts;
using tabvane::testing::ZipEntry;

namespace {

class WorkbookReading : public ::testing::Test {
protected:
    // Writes the entries as a deflated archive under `name` in the test's folder and returns its
    // path. A test that makes several archives passes distinct names so a later one does not
    // overwrite an earlier one.
    std::string make(const std::vector<ZipEntry>& entries, const std::string& name = "book.xlsx")
    {
        const std::string path = folder.path(name);
        writeZip(path, entries);
        return path;
    }

    // Writes `bytes` unchanged, for inputs that must not be a well-formed archive, such as plain
    // text or a cut or bit-flipped zip.
    std::string file(const std::string& bytes, const std::string& name)
    {
        const std::string path = folder.path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Reads sheet `index` into a fresh grid, copies the report out when asked, and joins the
    // pieces writeCsv hands over into one string, so quoting and line ends are exactly what the
    // grid writes.
    static std::string csvOf(Workbook& book, std::size_t index, SheetReport* report = nullptr)
    {
        SheetGrid grid;
        const SheetReport found = book.readSheet(index, grid);
        if (report != nullptr)
            *report = found;
        std::string csv;
        grid.writeCsv([&csv](std::string_view piece) { csv += piece; });
        return csv;
    }

    // "book" is the name the archive gives itself in messages, which is why every expected refusal
    // begins with that word.
    static Workbook open(const std::string& path) { return Workbook(ZipArchive::openFile(path, "book")); }

    // The message of the refusal of the workbook at `path`.
    static std::string refusal(const std::string& path)
    {
        // Opening alone is not enough, because parts such as the sheet are only parsed by
        // readSheet, so both steps run inside the try; "read" marks a workbook that raised no
        // OpenError.
        try {
            Workbook book = open(path);
            SheetGrid grid;
            book.readSheet(book.activeSheet(), grid);
        } catch (const OpenError& error) {
            return error.what();
        }
        return "read";
    }

    TempDir folder;
};

// Shared strings keep every run but drop the phonetic rPh text, and _x0009_ becomes a tab.
// Booleans read TRUE/FALSE and error cells keep their text. 45000 under yyyy-mm-dd gives
// 2023-03-15, 0.12 under built-in 9 gives 12%, and built-in 3 groups 1234567 into thousands, which
// then needs quoting because of its commas. A formula shows its cached value, while A5's formula
// without a value stays empty and is counted in formulasWithoutValue.
TEST_F(WorkbookReading, ShowsEachKindOfCellAsTheSheetDoes)
{
    XlsxParts parts;
    parts.strings = {"<t>plain</t>", "<r><t>rich </t></r><r><rPr><b/></rPr><t>runs</t></r><rPh><t>ruby</t></rPh>",
                     "<t>a, \"quoted\"\nline</t>", "<t>tab_x0009_here</t>"};
    parts.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
                    "<numFmt numFmtId=\"165\" formatCode=\"[$€-407]#,##0.00\"/>";
    parts.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"9\"/>"
                    "<xf numFmtId=\"3\"/>";
    parts.sheets = {{"Data", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                             "<c r=\"C1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c><c r=\"B2\" t=\"b\"><v>0</v></c>"
                             "<c r=\"C2\" t=\"e\"><v>#DIV/0!</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>45000</v></c><c r=\"B3\" s=\"2\"><v>1234.5</v></c>"
                             "<c r=\"C3\" s=\"3\"><v>0.12</v></c></row>"
                             "<row r=\"4\"><c r=\"A4\"><v>1</v></c><c r=\"B4\" s=\"4\"><v>1234567</v></c>"
                             "<c r=\"C4\"><f>A4*2</f><v>2</v></c></row>"
                             "<row r=\"5\"><c r=\"A5\"><f>NOW()</f></c><c r=\"B5\" t=\"str\"><f>\"x\"</f><v>x</v></c>"
                             "<c r=\"C5\" t=\"s\"><v>2</v></c></row>"
                             "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>3</v></c></row>"}};
    Workbook book = open(make(xlsxEntries(parts)));
    SheetReport report;
    // Row 6 holds only A6, yet it is padded to the three columns of the used range. The multi-line
    // string in C5 is quoted with its inner quotes doubled.
    EXPECT_EQ(csvOf(book, 0, &report), "plain,rich runs,inline\n"
                                       "TRUE,FALSE,#DIV/0!\n"
                                       "2023-03-15,\"€1,234.50\",12%\n"
                                       "1,\"1,234,567\",2\n"
                                       ",x,\"a, \"\"quoted\"\"\nline\"\n"
                                       "tab\there,,\n");
    EXPECT_EQ(report.formulasWithoutValue, 1u);
}

// Only cells with a value set the range. The empty inline string in F6, the style-only D7 and the
// empty row 9 add nothing, so the grid spans C3 to E6: four rows of three columns, with 1 at its
// top-left and 2 at its bottom-right.
TEST_F(WorkbookReading, KeepsTheUsedRangeFromItsTopLeftCell)
{
    XlsxParts parts;
    parts.sheets = {{"S", "<row r=\"3\"><c r=\"C3\"><v>1</v></c></row>"
                          "<row r=\"6\"><c r=\"E6\"><v>2</v></c><c r=\"F6\" t=\"inlineStr\"><is><t></t></is></c></row>"
                          "<row r=\"7\"><c r=\"D7\" s=\"0\"/></row><row r=\"9\"/>"}};
    Workbook book = open(make(xlsxEntries(parts)));
    EXPECT_EQ(csvOf(book, 0), "1,,\n,,\n,,\n,,2\n");
}

TEST_F(WorkbookReading, ChoosesTheActiveSheetElseTheFirstVisible)
{
    struct Case {
        const char* extra;
        const char* states;
        std::size_t active;
    };
    // No bookViews gives 0, and activeTab 2 is taken as is. activeTab 0 names a hidden sheet, so
    // the first visible one, 1, wins. activeTab 9 is past the three sheets and falls back to 0.
    const Case cases[] = {
        {"", "", 0},
        {"<bookViews><workbookView activeTab=\"2\"/></bookViews>", "", 2},
        {"<bookViews><workbookView activeTab=\"0\"/></bookViews>", "hv", 1},
        {"<bookViews><workbookView activeTab=\"9\"/></bookViews>", "", 0},
    };
    for (const Case& c : cases) {
        XlsxParts parts;
        parts.workbookExtra = c.extra;
        parts.sheetStates = c.states;
        // Sheets One and Two are empty, so reading index 2 checks that the index, not the active
        // choice, picks the part.
        parts.sheets = {{"One", ""}, {"Two", ""}, {"Three", "<row><c><v>3</v></c></row>"}};
        Workbook book = open(make(xlsxEntries(parts)));
        EXPECT_EQ(book.activeSheet(), c.active) << c.extra << c.states;
        EXPECT_EQ(book.sheets().at(1).name, "Two");
        EXPECT_EQ(book.sheetNamed("Three"), 2u);
        // A name made of digits is also read as a one-based position: "2" finds the second sheet,
        // while "4" is past the end of three and finds none.
        EXPECT_EQ(book.sheetNamed("2"), 1u);
        EXPECT_EQ(book.sheetNamed("4"), std::nullopt);
        EXPECT_EQ(book.sheetNamed("Four"), std::nullopt);
        // Sheet Three's row and cell carry no r attribute, so their position comes from their
        // order and the value lands in A1.
        EXPECT_EQ(csvOf(book, 2), "3\n");
    }
}

TEST_F(WorkbookReading, CountsDatesFrom1904WhenTheBookSaysSo)
{
    XlsxParts parts;
    parts.workbookExtra = "<workbookPr date1904=\"1\"/>";
    parts.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
    parts.sheets = {{"S", "<row><c s=\"1\"><v>0</v></c></row>"}};
    Workbook book = open(make(xlsxEntries(parts)));
    // With date1904 set, serial 0 is the first day of 1904, and built-in format 14 shows it as
    // 01-01-04.
    EXPECT_EQ(csvOf(book, 0), "01-01-04\n");
}

TEST_F(WorkbookReading, ReadsTheTextAnOpenDocumentSheetStores)
{
    // The two leading blank rows and the empty first column fall outside the used range. That
    // range starts at the "1,5" cell in column B and is three columns wide. text:s with c=2
    // becomes two spaces, the cell's two paragraphs join with a newline, the repeated cell is
    // written twice, and the annotation's text is left out.
    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
        "table:number-columns-repeated=\"3\"/></table:table-row>"
        "<table:table-row><table:table-cell/><table:table-cell><text:p>1,5</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\"><text:p>x<text:s text:c=\"2\"/>y</text:p>"
        "<text:p>two</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"16000\"/>"
        "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row>"
        "<table:table-row><table:covered-table-cell/><table:table-cell><text:p>last</text:p>"
        "<office:annotation><text:p>note</text:p></office:annotation></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
        "table:number-columns-repeated=\"16384\"/></table:table-row>";
    Workbook book = open(make(odsEntries({{"First", "<table:table-row><table:table-cell><text:p>a</text:p>"
                                                    "</table:table-cell></table:table-row>"},
                                          {"Second", rows}},
                                         "Second"),
                              "book.ods"));
    ASSERT_EQ(book.sheets().size(), 2u);
    // The active sheet comes from the ActiveTable name in settings.xml, here "Second".
    EXPECT_EQ(book.activeSheet(), 1u);
    const std::string csv = csvOf(book, 1);
    EXPECT_EQ(csv.substr(0, 31), "\"1,5\",\"x  y\ntwo\",\"x  y\ntwo\"\n,,\n");
    // The first row takes 28 bytes, each of the million repeated empty rows takes 3 (",,\n"), and
    // "last,,\n" takes 7. The covered cell in column A lies outside the range, and the trailing
    // 16000 columns and 1048000 blank rows add nothing.
    EXPECT_EQ(csv.size(), 28 + 3 * 1000000 + 7u);
    EXPECT_EQ(csv.substr(csv.size() - 7), "last,,\n");
    EXPECT_EQ(csvOf(book, 0), "a\n");
}

TEST_F(WorkbookReading, RefusesWhatIsNoWorkbookSayingWhy)
{
    // Every bad variant starts from a valid one-sheet workbook and replaces only the bytes of
    // entry 0, which xlsxEntries makes the first sheet's part.
    XlsxParts entities;
    entities.sheets = {{"S", ""}};
    std::vector<ZipEntry> withEntities = xlsxEntries(entities);
    withEntities[0].bytes = "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                            "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;"
                            "</t></is></c></row></sheetData></worksheet>";
    std::vector<ZipEntry> external = xlsxEntries(entities);
    external[0].bytes = "<?xml version=\"1.0\"?><!DOCTYPE w SYSTEM \"file:///etc/passwd\"><worksheet/>";
    std::vector<ZipEntry> broken = xlsxEntries(entities);
    broken[0].bytes = "<worksheet><sheetData><row></sheetData></worksheet>";
    std::vector<ZipEntry> bomb = xlsxEntries(entities);
    // Twenty MiB of spaces deflate to very little, so this entry passes the limit on its ratio to
    // the packed size while staying far below 1 GiB.
    bomb[0].bytes = "<worksheet><sheetData>" + std::string(std::size_t{20} << 20, ' ') + "</sheetData></worksheet>";
    const std::string valid = [&] {
        // The bytes of a well-formed archive, from which cut.xlsx drops the last 30.
        std::ifstream in(make(xlsxEntries(entities), "valid.xlsx"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {file("a,b\n1,2\n", "text.xlsx"), "book is not a workbook: it is no zip archive"},
        {file(valid.substr(0, valid.size() - 30), "cut.xlsx"), "book is a damaged zip archive"},
        {make({{"word/document.xml", "<w/>"}}, "letter.docx"),
         "book is not a workbook: it is a zip archive that holds no spreadsheet"},
        {make(withEntities, "entities.xlsx"),
         "book is refused: its part xl/worksheets/sheet1.xml declares a document type, which a workbook never does"},
        {make(external, "external.xlsx"),
         "book is refused: its part xl/worksheets/sheet1.xml declares a document type, which a workbook never does"},
        {make(broken, "broken.xlsx"), "book is a damaged workbook: its part xl/worksheets/sheet1.xml is not "
                                      "well-formed XML (line 1: mismatched tag)"},
        {make(bomb, "bomb.xlsx"), "book is refused: its entry xl/worksheets/sheet1.xml expands past 1 GiB or more "
                                  "than 100 times its packed size (a zip bomb)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.path), c.message) << c.path;
}

TEST_F(WorkbookReading, ReadsALargeSheetWhileItInflatesAndRefusesOneDamagedMidway)
{
    XlsxParts parts;
    std::string rows;
    std::string csv;
    for (int r = 1; r <= 60000; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n +
                "\" t=\"inlineStr\"><is><t>row " + n + "</t></is></c></row>";
        csv += n + ",row " + n + "\n";
    }
    parts.sheets = {{"Large", rows}};
    const std::vector<ZipEntry> entries = xlsxEntries(parts);
    // The sheet part is asserted to be larger than ZipArchive::kReadAheadFrom, so the read runs
    // with the sheet above that threshold.
    ASSERT_GT(entries[0].bytes.size(), ZipArchive::kReadAheadFrom);
    Workbook book = open(make(entries));
    EXPECT_EQ(csvOf(book, 0), csv);

    // The sheet is the archive's first entry: a wrong checksum for it is
    // found once the whole of it has been inflated and parsed.
    std::string damaged = [&] {
        std::ifstream in(make(entries, "whole.xlsx"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    damaged[14] = static_cast<char>(damaged[14] ^ 0x5A);  // the local header's CRC-32
    // Both copies of the CRC are flipped alike, so the local and central headers still agree with
    // each other, and only the check against the inflated bytes can fail.
    const std::size_t central = damaged.find("PK\x01\x02") + 16;  // the central directory's
    damaged[central] = static_cast<char>(damaged[central] ^ 0x5A);
    EXPECT_EQ(refusal(file(damaged, "damaged.xlsx")), "book is a damaged zip archive");

    // Its XML broken at the end, when thousands of cells are being shown.
    std::vector<ZipEntry> broken = entries;
    // Dropping 20 of the 24 characters of the closing "</sheetData></worksheet>" and adding
    // mismatched end tags puts the fault after all 60000 rows. Only a prefix of the message is
    // compared, so the location that follows it is not checked.
    broken[0].bytes.resize(broken[0].bytes.size() - 20);
    broken[0].bytes += "</c></worksheet>";
    EXPECT_EQ(refusal(make(broken, "broken.xlsx")).substr(0, 78),
              "book is a damaged workbook: its part xl/worksheets/sheet1.xml is not well-form");
}

TEST_F(WorkbookReading, TellsAnOldBinaryWorkbookFromAProtectedOne)
{
    const std::string magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Writes each character followed by a zero byte, the two-byte little-endian form of these
    // ASCII stream names.
    const auto wide = [](const std::string& word) {
        std::string out;
        for (const char c : word)
            out += std::string(1, c) + '\0';
        return out;
    };
    EXPECT_EQ(inputKindOf(magic), InputKind::Compound);
    EXPECT_EQ(inputKindOf("PK\x03\x04rest"), InputKind::Zip);
    EXPECT_EQ(inputKindOf("a,b\n"), InputKind::Text);
    // Both encryption stream names together are expected to give the password message, and a
    // Workbook stream alone the message for the old binary format.
    EXPECT_EQ(compoundRefusal(magic + wide("EncryptedInfo") + wide("EncryptedPackage"), "s.xlsx"),
              "s.xlsx is protected with a password: open it in its spreadsheet program and save it without one");
    EXPECT_EQ(compoundRefusal(magic + wide("Workbook"), "old.xls"),
              "old.xls is an Excel 97\u20132003 workbook: save it as .xlsx or .ods");
}

}  // namespace
