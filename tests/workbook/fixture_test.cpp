/*
 * Reads the workbooks saved by openpyxl and LibreOffice and checks each one's sheet names, active
 * sheet, CSV text of that sheet, merged spans and count of formulas without a stored value. A
 * second test reads the hidden sheet of both layout files by name.
 */
#include "workbook/fixtures.h"
#include "workbook/workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tabvane;
using namespace tabvane::workbook;
using tabvane::testing::fixtureCsv;
using tabvane::testing::fixturePath;

namespace {

// The workbooks openpyxl and LibreOffice saved (fixtures/make_fixtures.py),
// each read from its active sheet.
struct Saved {
    const char* file;
    std::vector<std::string> sheets;
    // Index from 0 in `sheets`, compared with `activeSheet()`.
    std::size_t active;
    std::string csv;
    // Each span reads as {first row, first column, rows, columns} from the used range's top-left:
    // {4, 0, 1, 2} is "spanning" across two columns and {4, 2, 2, 1} is "merged down" over two
    // rows.
    CellSpans spans;
};

const std::vector<Saved> kSaved = {
    {"formats.xlsx",
     {"Shown"},
     0,
     "1\n0.3\n-2.5\n1234567.891\n123456789012\n1.2345E-05\n3\n2.68\n-0.001\n\"1,234,567\"\n\"1,234.50\"\n-0.00\n"
     "12%\n12.35%\n1.23E+04\n1.2E-4\n\"€1,234.50\"\n\"-1,234.50 €\"\n$100.00\n(12.00)\n(12.00)\nzero\nTotal: 7\n"
     "7 kg\n00042\n0042\n2023-03-15\n1900-03-01\n1900-02-28\n15 Mar 2023\n\"Wednesday, March 15\"\n15/3/23\n"
     "12:00:00\n6:00 PM\n2023-03-15 06:00\n36:00:00\n360:00\n00:01.50\n\"text, with a comma\"\n"
     "\"a \"\"quoted\"\" word\"\n\"two\nlines\"\nÜnïcödé €\nTRUE\nFALSE\n#DIV/0!\n#N/A\n",
     {}},
    {"dates1904.xlsx", {"Mac"}, 0, "1904-01-01\n1904-01-02\n2023-03-15 12:00\n43538\n", {}},
    {"formulas.xlsx",
     {"Sums"},
     0,
     "2,two\n6,times three\nx2,joined\n#DIV/0!,an error\nTRUE,a truth\n2.67,rounded\n2024-02-29,a date\n",
     {}},
    // From B2, the empty row and column inside kept, the hidden ones too,
    // the styled empty cell past the data dropped.
    {"layout.xlsx",
     {"Cover", "Data", "Secret"},
     1,
     "Name,Amount,Note,,Far\npear,1.5,ripe,,x\nhidden row,2,,,\n,,,,\nspanning,,merged down,,y\nlast,3,,,z\n",
     {{4, 0, 1, 2}, {4, 2, 2, 1}}},
    {"layout.ods",
     {"Data", "Cover", "Secret"},
     0,
     "Name,Amount,Note,,Far\npear,1.5,ripe,,x\nhidden row,2,,,\n,,,,\nspanning,,merged down,,y\nlast,3,,,z\n",
     {{4, 0, 1, 2}, {4, 2, 2, 1}}},
};

TEST(SavedWorkbooks, ReadTheActiveSheetAsTheSpreadsheetShowsIt)
{
    for (const Saved& saved : kSaved) {
        Workbook book(ZipArchive::openFile(fixturePath(saved.file), saved.file));
        std::vector<std::string> names;
        for (const SheetEntry& sheet : book.sheets())
            names.push_back(sheet.name);
        EXPECT_EQ(names, saved.sheets) << saved.file;
        // ASSERT, since reading a wrong sheet would make every later check of this file fail for
        // an unrelated reason.
        ASSERT_EQ(book.activeSheet(), saved.active) << saved.file;
        SheetGrid grid;
        const SheetReport report = book.readSheet(book.activeSheet(), grid);
        EXPECT_EQ(fixtureCsv(grid), saved.csv) << saved.file;
        EXPECT_EQ(grid.spans(), saved.spans) << saved.file;
        // Every formula in the fixtures had its value saved, so none may be reported as lacking
        // one.
        EXPECT_EQ(report.formulasWithoutValue, 0u) << saved.file << ": LibreOffice stored every formula's value";
    }
}

TEST(SavedWorkbooks, ReadAHiddenSheetWhenAskedFor)
{
    for (const char* file : {"layout.xlsx", "layout.ods"}) {
        Workbook book(ZipArchive::openFile(fixturePath(file), file));
        // Gives the index of the named sheet; hidden sheets are found too.
        const auto secret = book.sheetNamed("Secret");
        ASSERT_TRUE(secret.has_value()) << file;
        SheetGrid grid;
        book.readSheet(*secret, grid);
        EXPECT_EQ(fixtureCsv(grid), "not shown\n") << file;
    }
}

}  // namespace
