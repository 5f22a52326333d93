/*
 * Runs the converter through the shell on workbooks that are built in the test as zip archives,
 * and checks its page, its messages and its exit status. threeSheets gives the shared workbook.
 * Before each test the fixture writes it to a file whose name has no workbook extension. Each test
 * passes command-line arguments to convert, sometimes with a ShellSetup that redirects standard
 * input or prefixes the command. It then compares the cells, the titles and the error lines with
 * literal text. The tests expect status 0 on success, 1 for a refused input and 2 for the usage
 * error.
 */
#include "converter.h"
#include "workbook/zip_maker.h"

#include <gtest/gtest.h>

namespace {

using tabvane::testing::odsEntries;
using tabvane::testing::writeZip;
using tabvane::testing::xlsxEntries;
using tabvane::testing::XlsxParts;

// A workbook of three sheets, the second active; the first has a formula
// saved without its value.
XlsxParts threeSheets()
{
    XlsxParts parts;
    // activeTab counts sheets from zero, so 1 makes Prices, the second sheet, the active one. That
    // is why a run without --sheet gives the cells of Prices.
    parts.workbookExtra = "<bookViews><workbookView activeTab=\"1\"/></bookViews>";
    // The Price cell's s="1" picks the second entry here, and the tests expect its 1234.5 to be
    // shown as 1,234.50 through it.
    parts.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"4\"/>";
    // Shared strings are indexed from zero: the t="s" cells of Prices with v 0 and 1 show Name and
    // Price.
    parts.strings = {"<t>Name</t>", "<t>Price</t>"};
    // The two cells of Notes that hold only <f> and no <v> give the warning about 2 formulas in
    // the sheet-by-name test. Empty has no rows at all and only adds a third name to the list.
    parts.sheets = {{"Notes", "<row><c><f>A2</f></c><c><f>A3</f></c><c t=\"inlineStr\"><is><t>n</t></is></c></row>"},
                    {"Prices", "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>"
                               "<row><c t=\"inlineStr\"><is><t>Pear</t></is></c><c s=\"1\"><v>1234.5</v></c></row>"},
                    {"Empty", ""}};
    return parts;
}

class WorkbookConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = dir.path("book.data");  // known by its content, not its name
        writeZip(book, xlsxEntries(threeSheets()));
    }
    TempDir dir;
    std::string book;
};

// With no --sheet the active sheet Prices is converted. Its title is the path alone, and no
// warning is given, because Prices has no formulas.
TEST_F(WorkbookConvert, ConvertsTheActiveSheetAsShownByContent)
{
    const auto result = convert({book});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cellsOf(result.out), "Name|Price|Pear|1,234.50|");
    EXPECT_NE(result.out.find("<TITLE>" + book + "</TITLE>"), std::string::npos);
    EXPECT_EQ(result.err, "");
    const auto right = convert({book, "--numbers-right"});
    // The price cell is searched for with its full classic markup, so the test checks both the
    // right alignment and the font attributes that come with it.
    EXPECT_NE(right.out.find("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\">1,234.50"), std::string::npos);
}

TEST_F(WorkbookConvert, ReadsOneFromStandardInputAndFromAPipe)
{
    // The first setup redirects the file into the converter. The second pipes it through cat, and
    // "<&0" hands that pipe on as the converter's standard input. Both must give the same cells.
    for (const ShellSetup& setup : {ShellSetup{.stdinFrom = "<" + shellQuoted(book)},
                                    ShellSetup{.prefix = "cat " + shellQuoted(book) + " |", .stdinFrom = "<&0"}}) {
        const auto result = convert({"--sheet", "Prices"}, setup);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(cellsOf(result.out), "Name|Price|Pear|1,234.50|");
        // On standard input the title is "-" and not a path.
        EXPECT_NE(result.out.find("<TITLE>-</TITLE>"), std::string::npos);
    }
}

TEST_F(WorkbookConvert, ChoosesASheetByNameOrNumberAndTitlesIt)
{
    const auto byName = convert({book, "--sheet", "Notes"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(cellsOf(byName.out), "n|");
    // A sheet chosen by name adds an en dash and the sheet name to the path in the title.
    EXPECT_NE(byName.out.find("<TITLE>" + book + " \u2013 Notes</TITLE>"), std::string::npos);
    // The count of 2 matches the two formula cells of Notes. The run still ends with status 0, as
    // asserted above.
    EXPECT_EQ(byName.err, "tabvane-convert: " + book +
                              ": warning: 2 formulas have no value saved with the file and are shown empty; save the "
                              "file in its spreadsheet program to compute them\n");
    // Counted from one, sheet 2 is Prices, the active sheet, and the test expects the title
    // without a sheet name for it.
    const auto byNumber = convert({book, "--sheet", "2"});
    EXPECT_NE(byNumber.out.find("<TITLE>" + book + "</TITLE>"), std::string::npos);
    // --title replaces the whole title even when a sheet is chosen.
    const auto titled = convert({book, "--sheet", "1", "--title", "Mine"});
    EXPECT_NE(titled.out.find("<TITLE>Mine</TITLE>"), std::string::npos);
}

TEST_F(WorkbookConvert, ListsTheSheetsAndNamesThemForAnUnknownOne)
{
    const auto listed = convert({"--list-sheets", book});
    EXPECT_EQ(listed.status, 0);
    // The sheets are listed one per line in workbook order, and the empty sheet is listed too.
    EXPECT_EQ(listed.out, "Notes\nPrices\nEmpty\n");
    // -o is given so that the test can check that a refused sheet leaves no output file behind.
    const auto unknown = convert({book, "--sheet", "Costs", "-o", dir.path("page.htm")});
    EXPECT_EQ(unknown.status, 1);
    // The path appears twice: once as the prefix of the message and once inside the message.
    EXPECT_EQ(unknown.err, "tabvane-convert: " + book + ": " + book +
                               " has no sheet 'Costs'; its sheets are Notes, Prices, Empty\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("page.htm")));
    // The file comes before --list-sheets here, so options may follow inputs. A text file is
    // refused with status 1.
    const auto text = convert({dir.write("t.csv", "a,b\n"), "--list-sheets"});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("is not a workbook: it is no zip archive"), std::string::npos);
}

// The libraries for workbooks and for guessing code pages are loaded only
// by a run that needs them: loading them (libzip brings libcrypto) would
// make every start of the converter twice as slow.
TEST_F(WorkbookConvert, LoadsTheLibrariesOfWorkbooksAndCodePagesOnlyWhenNeeded)
{
    // workbook says whether libzip and libexpat must be loaded for the input, and guess says
    // whether libuchardet must be loaded.
    struct Case {
        std::string input;
        bool workbook;
        bool guess;
    };
    // Plain ASCII needs neither library. The eight-bit text needs only code-page guessing. The
    // workbook needs the zip and XML libraries but no guessing.
    const std::vector<Case> cases = {
        {dir.write("plain.skv", "a;b\n1;2\n"), false, false},
        {dir.write("cp1251.skv", "a;b\n\xcf\xf0\xe8\xe2\xe5\xf2;\xec\xe8\xf0 \xe4\xf0\xf3\xe7\xfc\xff\n"), false, true},
        {book, true, false},
    };
    for (const Case& tried : cases) {
        // LD_DEBUG=libs makes the glibc loader report each library it loads on standard error,
        // which is where the assertions below search.
        const auto result = convert({tried.input}, ShellSetup{.prefix = "LD_DEBUG=libs"});
        ASSERT_EQ(result.status, 0) << tried.input << result.err;
        EXPECT_EQ(result.err.find("libzip.so") != std::string::npos, tried.workbook) << tried.input;
        EXPECT_EQ(result.err.find("libexpat.so") != std::string::npos, tried.workbook) << tried.input;
        EXPECT_EQ(result.err.find("libuchardet.so") != std::string::npos, tried.guess) << tried.input;
    }
}

TEST_F(WorkbookConvert, RefusesADelimiterForAWorkbookAsAUsageError)
{
    // -o is given so that the test can check that the usage error stops the run before any file is
    // written.
    const auto result = convert({book, "--delimiter", "comma", "-o", dir.path("page.htm")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tabvane-convert: " + book + ": --delimiter does not go with a workbook\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("page.htm")));
}

TEST_F(WorkbookConvert, WritesAPageForEachWorkbookOfABatch)
{
    const std::string ods = dir.path("other.ods");
    // The ODS cell's "12 %" is expected back unchanged as text.
    writeZip(ods, odsEntries({{"Only", "<table:table-row><table:table-cell><text:p>12 %</text:p>"
                                       "</table:table-cell></table:table-row>"}}));
    // One output directory takes one page per input, named by the input's stem with .htm. The
    // .xlsx, the .ods and the CSV are mixed in one run.
    const auto result = convert({"--output-dir", dir.path("pages"), book, ods, dir.write("t.csv", "a,b\n")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cellsOf(readFile(dir.path("pages/book.htm"))), "Name|Price|Pear|1,234.50|");
    EXPECT_EQ(cellsOf(readFile(dir.path("pages/other.htm"))), "12 %|");
    EXPECT_EQ(cellsOf(readFile(dir.path("pages/t.htm"))), "a|b|");
}

TEST_F(WorkbookConvert, RefusesOldAndProtectedWorkbooksSayingWhy)
{
    // Both refused files start with these same eight bytes.
    const std::string magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const std::string old = dir.write("old.xls", magic + std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    // The locked file is named .xlsx and is no zip, yet the test expects the password message. So
    // the two refusals differ only by the 16-bit name that follows the shared start.
    const std::string locked =
        dir.write("locked.xlsx", magic + std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32));
    const auto oldResult = convert({old});
    EXPECT_EQ(oldResult.status, 1);
    EXPECT_EQ(oldResult.err, "tabvane-convert: " + old + ": " + old +
                                 " is an Excel 97\u20132003 workbook: save it as .xlsx or .ods\n");
    const auto lockedResult = convert({locked});
    EXPECT_EQ(lockedResult.status, 1);
    EXPECT_EQ(lockedResult.err, "tabvane-convert: " + locked + ": " + locked +
                                    " is protected with a password: open it in its spreadsheet program and save "
                                    "it without one\n");
    // A refusal writes nothing to standard output.
    EXPECT_EQ(oldResult.out, "");
}

TEST_F(WorkbookConvert, WritesAMergedRangeAsOneSpanningCellOnTheModernPageOnly)
{
    XlsxParts parts;
    // Row 1 is Fruit, hidden, Price. Row 2 is Pear, an empty cell and 2. Row 3 is two empty cells
    // and 3.
    parts.sheets = {{"S", "<row><c t=\"inlineStr\"><is><t>Fruit</t></is></c><c t=\"inlineStr\"><is><t>hidden</t>"
                          "</is></c><c t=\"inlineStr\"><is><t>Price</t></is></c></row>"
                          "<row><c t=\"inlineStr\"><is><t>Pear</t></is></c><c/><c><v>2</v></c></row>"
                          "<row><c/><c/><c><v>3</v></c></row>"}};
    // A1:B1 spans two columns and covers B1's "hidden". A2:B3 spans two columns and two rows.
    parts.merges = {"<mergeCell ref=\"A1:B1\"/><mergeCell ref=\"A2:B3\"/>"};
    const std::string merged = dir.path("merged.xlsx");
    writeZip(merged, xlsxEntries(parts));

    const auto modern = convert({merged, "--format", "modern", "--header", "--interactive"});
    ASSERT_EQ(modern.status, 0) << modern.err;
    // The merged Fruit takes class c1 with colspan 2, and the next cell keeps its own column's
    // class, c3.
    EXPECT_NE(modern.out.find("<thead>\r\n<tr><th scope=\"col\" class=\"c1\" colspan=\"2\">Fruit"
                              "<th scope=\"col\" class=\"c3\">Price</tr>"),
              std::string::npos)
        << modern.out;
    // The rowspan of 2 covers row 3's first two cells, so row 3 writes only its c3 cell.
    EXPECT_NE(modern.out.find("<tr><td class=\"c1\" colspan=\"2\" rowspan=\"2\">Pear<td class=\"c3\">2</tr>\r\n"
                              "<tr><td class=\"c3\">3</tr>"),
              std::string::npos)
        << modern.out;
    // The test expects no script element on this page even though --interactive is given.
    EXPECT_EQ(modern.out.find("<script>"), std::string::npos);

    // The classic page is that of the text the sheet shows.
    const std::string text = dir.write("merged.csv", "Fruit,,Price\nPear,,2\n,,3\n");
    const auto classic = convert({merged, "--title", "T"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(classic.out, convert({text, "--title", "T"}).out);
    EXPECT_EQ(cellsOf(classic.out), "Fruit||Price|Pear||2|||3|");
}

}  // namespace
