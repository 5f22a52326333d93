#include "temp_dir.h"
#include "workbook/workbook.h"
#include "workbook/zip_maker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tabvane::workbook;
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

// Where Tabvane's text is known to differ from Calc's, and why:
// none for the cells of this fixture (see README: fractions show as
// decimals, colours and conditions are not applied).
std::string csvOfCalc(const std::string& book, const std::string& folder)
{
    const std::string command = "cd '" + folder + "' && HOME='" + folder +
                                "' soffice --headless --norestore --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true' '" +
                                book + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(folder + "/calc.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CalcComparison, ShowsEachCellAsCalcSavesItAsShown)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui";
    TempDir folder;
    XlsxParts parts;
    parts.strings = {"<t>text</t>"};
    parts.cellXfs = "<xf numFmtId=\"0\"/>";
    std::string rows;
    for (std::size_t i = 0; i < kFixture.size(); ++i) {
        const Shown& cell = kFixture[i];
        const std::string id = std::to_string(164 + i);
        parts.numFmts += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" +
                         std::regex_replace(std::string(cell.code), std::regex("\""), "&quot;") + "\"/>";
        parts.cellXfs += "<xf numFmtId=\"" + id + "\" applyNumberFormat=\"1\"/>";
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
    std::string ours;
    grid.writeCsv([&ours](std::string_view piece) { ours += piece; });

    const std::string calc = csvOfCalc(book, folder.path(""));
    ASSERT_FALSE(calc.empty()) << "soffice did not convert the fixture";
    std::istringstream ourLines(ours);
    std::istringstream calcLines(calc);
    std::string mine;
    std::string theirs;
    for (const Shown& cell : kFixture) {
        std::getline(ourLines, mine);
        std::getline(calcLines, theirs);
        if (!theirs.empty() && theirs.back() == '\r')
            theirs.pop_back();
        EXPECT_EQ(mine, theirs) << cell.code << " of " << cell.value;
    }
}

}  // namespace
