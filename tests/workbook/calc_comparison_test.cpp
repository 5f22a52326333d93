/*
 * Checks that Tabvane shows cells as LibreOffice Calc does when it saves a sheet as CSV "as
 * shown", running `soffice` headless on the same file. The tests skip when `soffice` is not
 * installed. The first test builds one workbook with a row per entry of `kFixture` and requires
 * every line to match. The second reads each saved fixture's active sheet, drops the empty rows
 * and columns Calc writes before the used range, and compares line by line. Lines listed in
 * `kDiffers` must instead match the two recorded texts.
 */
#include "temp_dir.h"
#include "workbook/fixtures.h"
#include "workbook/workbook.h"
#include "workbook/zip_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tabvane::workbook;
using tabvane::testing::fixtureCsv;
using tabvane::testing::fixturePath;
using tabvane::testing::writeZip;
using tabvane::testing::xlsxEntries;
using tabvane::testing::XlsxParts;

namespace {

// A value and the format it is shown in, one a row of the fixture.
struct Shown {
    const char* code;
    const char* value;  // the cell's <v>
    const char* type = "";  // the cell's t
};

// Entry i becomes row i+1, in style i+1 with custom format 164+i; type "s" makes the value an
// index into the shared strings, so "0" shows "text".
const std::vector<Shown> kFixture = {
    {"General", "1"},
    {"General", "0.30000000000000004"},
    {"General", "-2.5"},
    {"General", "1234567.891"},
    {"0.00", "2.675"},
    {"#,##0", "1234567.4"},
    {"#,##0.00", "1234.5"},
    {"0%", "0.12"},
    {"0.00%", "0.12345"},
    {"0.00E+00", "12345"},
    {"[$€-407]#,##0.00", "1234.5"},
    {"#,##0.00 [$€-407]", "-1234.5"},
    {"#,##0.00;(#,##0.00)", "-12"},
    {"0;-0;\"zero\"", "0"},
    {"\"Total: \"0", "7"},
    {"0\" kg\"", "7"},
    {"00000", "42"},
    {"yyyy-mm-dd", "45000"},
    {"yyyy-mm-dd", "61"},
    {"dd mmm yyyy", "45000"},
    {"dddd, mmmm d", "45000"},
    {"hh:mm:ss", "0.5"},
    {"h:mm AM/PM", "0.75"},
    {"yyyy-mm-dd hh:mm", "45000.25"},
    {"[h]:mm:ss", "1.5"},
    {"mm:ss.00", "0.0000173611111111111"},
    {"@", "0", "s"},
    {"General", "1", "b"},
    {"General", "#DIV/0!", "e"},
};

// What Calc writes for sheet `sheet` (counted from 1) of `book` when it saves
// it as comma CSV "as shown", or empty when it did not; `folder` is its home.
std::string csvOfCalc(const std::string& book, const std::string& folder, int sheet = 1)
{
    // The output folder is emptied first, so the file read below can only come from this run.
    const std::string out = folder + "/calc-out";
    std::filesystem::remove_all(out);
    // The sheet number is appended as the last filter option, so Calc exports the chosen sheet
    // rather than the first one.
    const std::string command = "cd '" + folder + "' && HOME='" + folder +
                                "' soffice --headless --norestore --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false," +
                                std::to_string(sheet) + "' --outdir '" + out + "' '" + book + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::is_directory(out))
        return {};
    // Only one file is expected; the first one found is returned.
    for (const auto& made : std::filesystem::directory_iterator(out)) {
        std::ifstream in(made.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return {};
}

// Splits on \n and drops a trailing \r, so CRLF and LF output compare equal; a final newline adds
// no empty line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool calcIsMissing()
{
    // `command -v` exits non-zero when `soffice` is not on the PATH.
    return std::system("command -v soffice >/dev/null 2>&1") != 0;
}

#define SKIP_WITHOUT_CALC()                                                                                            \
    if (calcIsMissing())                                                                                               \
    GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui"

TEST(CalcComparison, ShowsEachCellAsCalcSavesItAsShown)
{
    SKIP_WITHOUT_CALC();
    TempDir folder;
    XlsxParts parts;
    parts.strings = {"<t>text</t>"};
    parts.cellXfs = "<xf numFmtId=\"0\"/>";
    std::string rows;
    for (std::size_t i = 0; i < kFixture.size(); ++i) {
        const Shown& cell = kFixture[i];
        // Custom format ids start at 164, above the built-in ids.
        const std::string id = std::to_string(164 + i);
        parts.numFmts += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" +
                         std::regex_replace(std::string(cell.code), std::regex("\""), "&quot;") + "\"/>";
        parts.cellXfs += "<xf numFmtId=\"" + id + "\" applyNumberFormat=\"1\"/>";
        // Style i+1 because style 0 is the plain xf set above; the t attribute is written only for
        // entries that give a type.
        rows += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) + "\" s=\"" +
                std::to_string(i + 1) + "\"" + (*cell.type != '\0' ? std::string(" t=\"") + cell.type + "\"" : "") +
                "><v>" + cell.value + "</v></c></row>";
    }
    parts.sheets = {{"Shown", rows}};
    const std::string book = folder.path("calc.xlsx");
    writeZip(book, xlsxEntries(parts));

    Workbook read(ZipArchive::openFile(book, "calc.xlsx"));
    SheetGrid grid;
    read.readSheet(0, grid);
    const std::string ours = fixtureCsv(grid);
    const std::string calc = csvOfCalc(book, folder.path(""));
    // An empty result means the conversion failed, so comparing would say nothing about
    // formatting.
    ASSERT_FALSE(calc.empty()) << "soffice did not convert the fixture";
    const std::vector<std::string> mine = linesOf(ours);
    const std::vector<std::string> theirs = linesOf(calc);
    ASSERT_EQ(mine.size(), kFixture.size());
    // Both sides must have one line per fixture row, or the line-by-line pairing below would be
    // misaligned.
    ASSERT_EQ(theirs.size(), kFixture.size());
    for (std::size_t i = 0; i < kFixture.size(); ++i)
        EXPECT_EQ(mine[i], theirs[i]) << kFixture[i].code << " of " << kFixture[i].value;
}

// A line where Tabvane knowingly writes other text than Calc.
struct Differs {
    const char* file;
    // Counted after Calc's leading rows are dropped, so it indexes both sides alike.
    std::size_t line;  // of Tabvane's CSV, from 0
    const char* ours;
    const char* calc;
    const char* why;
};

// Each entry's `why` is printed when the line stops matching either recorded text.
const std::vector<Differs> kDiffers = {
    {"formats.xlsx", 5, "1.2345E-05", "0.000012345",
     "General writes a number below 0.0001 in E notation, as Excel does in a column of standard width; Calc writes "
     "up to about 17 decimals"},
    {"formats.xlsx", 11, "-0.00", "0.00",
     "a negative number that rounds to zero keeps its sign, as in Excel; Calc drops it"},
    {"formats.xlsx", 28, "1900-02-28", "1900-02-27",
     "serial 59 is 28 February 1900 in the workbook's own (Excel's) count, which has a 29 February 1900; Calc "
     "counts the days before March 1900 from 30 December 1899"},
};

// The saved fixtures, and the rows and columns Calc's CSV has before the
// used range (it starts at A1, Tabvane at the range's top-left cell).
struct SavedBook {
    const char* file;
    // layout.xlsx's active sheet is index 1 in Tabvane, so Calc's number is 2.
    int sheet;  // Calc's number of the active sheet
    // layout's data starts at B2, so one row and one column come before it in Calc's CSV.
    std::size_t rowsBefore;
    std::size_t columnsBefore;
};

TEST(CalcComparison, AgreesOnEverySavedWorkbookButTheListedLines)
{
    SKIP_WITHOUT_CALC();
    const SavedBook books[] = {
        {"formats.xlsx", 1, 0, 0}, {"dates1904.xlsx", 1, 0, 0}, {"formulas.xlsx", 1, 0, 0},
        {"layout.xlsx", 2, 1, 1},  {"layout.ods", 1, 1, 1},
    };
    TempDir folder;
    for (const SavedBook& saved : books) {
        Workbook read(ZipArchive::openFile(fixturePath(saved.file), saved.file));
        SheetGrid grid;
        // Both sides read the active sheet: Tabvane by its index, Calc by `saved.sheet`.
        read.readSheet(read.activeSheet(), grid);
        const std::vector<std::string> mine = linesOf(fixtureCsv(grid));
        std::vector<std::string> theirs = linesOf(csvOfCalc(fixturePath(saved.file), folder.path(""), saved.sheet));
        ASSERT_GT(theirs.size(), saved.rowsBefore) << "soffice did not convert " << saved.file;
        theirs.erase(theirs.begin(), theirs.begin() + static_cast<std::ptrdiff_t>(saved.rowsBefore));
        for (std::string& line : theirs)
            line.erase(0, std::min(saved.columnsBefore, line.find_first_not_of(',')));
        ASSERT_EQ(mine.size(), theirs.size()) << saved.file;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            // A listed difference applies only to its own file and line.
            const auto known = std::find_if(kDiffers.begin(), kDiffers.end(), [&](const Differs& d) {
                return saved.file == std::string_view(d.file) && d.line == i;
            });
            if (known == kDiffers.end()) {
                EXPECT_EQ(mine[i], theirs[i]) << saved.file << " line " << i + 1;
            } else {
                // A known line is not compared across the two sides; each side must match its
                // recorded text, so a change on either side fails the test.
                EXPECT_EQ(mine[i], known->ours) << saved.file << " line " << i + 1 << ": " << known->why;
                EXPECT_EQ(theirs[i], known->calc) << saved.file << " line " << i + 1 << ": " << known->why;
            }
        }
    }
}

}  // namespace
