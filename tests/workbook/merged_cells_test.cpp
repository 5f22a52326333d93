/*
 * Checks how merged ranges in .xlsx and .ods sheets are read. Each case writes a zip and reads
 * sheet 0, then compares the CSV and the spans. Only a range's first cell keeps its text; the
 * other cells under it show empty even when the file gives them a value. Spans are clipped to the
 * used range and given as {first row, first column, rows, columns} from its top-left cell.
 */
#include "temp_dir.h"
#include "workbook/workbook.h"
#include "workbook/zip_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tabvane;
using namespace tabvane::workbook;
using tabvane::testing::odsEntries;
using tabvane::testing::writeZip;
using tabvane::testing::xlsxEntries;
using tabvane::testing::XlsxParts;
using tabvane::testing::ZipEntry;

namespace {

// An inline-string cell at `ref`, so no shared-strings part is needed.
std::string text(const std::string& ref, const std::string& shown)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + shown + "</t></is></c>";
}

// One sheet named S with all merges in one string.
std::vector<ZipEntry> xlsx(const std::string& rows, const std::string& merges)
{
    XlsxParts parts;
    parts.sheets = {{"S", rows}};
    parts.merges = {merges};
    return xlsxEntries(parts);
}

// `attributes` must begin with a space, since it is appended straight after the element name.
std::string odsCell(const std::string& shown, const std::string& attributes = {})
{
    return "<table:table-cell" + attributes + "><text:p>" + shown + "</text:p></table:table-cell>";
}

struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    const char* file;
    std::string csv;
    CellSpans spans;
};

TEST(MergedCells, ShowTheirFirstCellAndSpanTheUsedRange)
{
    // Builds the same grid as the first xlsx case: Title over three columns with Other beside it,
    // and Big over two columns and two rows, with 1 to 4 to its right.
    const std::string odsRows =
        "<table:table-row>" + odsCell("Title", " table:number-columns-spanned=\"3\"") +
        "<table:covered-table-cell table:number-columns-repeated=\"2\"/>" + odsCell("Other") +
        "</table:table-row><table:table-row>" +
        odsCell("Big", " table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\"") +
        "<table:covered-table-cell><text:p>stray</text:p></table:covered-table-cell>" + odsCell("1") + odsCell("2") +
        "</table:table-row><table:table-row><table:covered-table-cell table:number-columns-repeated=\"2\"/>" +
        odsCell("3") + odsCell("4") + "</table:table-row>";
    // The first span, {0, 0, 1, 3}, is A1:C1: row 0, column 0, one row, three columns.
    const std::vector<Case> cases = {
        {"a header across three columns, two by two below",
         xlsx("<row r=\"1\">" + text("A1", "Title") + text("D1", "Other") + "</row><row r=\"2\">" + text("A2", "Big") +
                  "<c r=\"C2\"><v>1</v></c><c r=\"D2\"><v>2</v></c></row><row r=\"3\"><c r=\"C3\"><v>3</v></c>"
                  "<c r=\"D3\"><v>4</v></c></row>",
              "<mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:B3\"/>"),
         "book.xlsx",
         "Title,,,Other\nBig,,1,2\n,,3,4\n",
         {{0, 0, 1, 3}, {1, 0, 2, 2}}},
        {"the same in an OpenDocument sheet, a covered cell holding text",
         odsEntries({{"S", odsRows}}),
         "book.ods",
         "Title,,,Other\nBig,,1,2\n,,3,4\n",
         {{0, 0, 1, 3}, {1, 0, 2, 2}}},
        {"a covered cell that holds a value in the file",
         xlsx("<row r=\"1\">" + text("A1", "Title") + text("B1", "stray") + "<c r=\"C1\"><v>5</v></c></row>",
              "<mergeCell ref=\"A1:B1\"/>"),
         "book.xlsx",
         "Title,,5\n",
         {{0, 0, 1, 2}}},
        {"ranges reaching before and past the used range",
         xlsx("<row r=\"2\">" + text("B2", "a") + text("D2", "d") + "</row><row r=\"3\">" + text("C3", "b") +
                  "</row><row r=\"4\">" + text("B4", "c") + "</row>",
              "<mergeCell ref=\"A1:B3\"/><mergeCell ref=\"Z9:C4\"/><mergeCell ref=\"A9:B12\"/>"),
         "book.xlsx",
         "a,,d\n,b,\nc,,\n",
         {{0, 0, 2, 1}, {2, 1, 1, 2}}},
        {"overlapping ranges and ranges of one cell",
         xlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>3</v></c></row>"
              "<row r=\"3\"><c r=\"A3\"><v>7</v></c><c r=\"C3\"><v>9</v></c></row>",
              "<mergeCell ref=\"B2:C3\"/><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"C1:C1\"/>"
              "<mergeCell ref=\"C1\"/><mergeCell ref=\"\"/>"),
         "book.xlsx",
         "1,,3\n,,\n7,,9\n",
         {{0, 0, 2, 2}}},
    };
    TempDir folder;
    for (const Case& c : cases) {
        const std::string path = folder.path(c.file);
        writeZip(path, c.entries);
        Workbook book(ZipArchive::openFile(path, "book"));
        SheetGrid grid;
        book.readSheet(0, grid);
        std::string csv;
        // Gathers the CSV piece by piece, as the writer hands it on.
        grid.writeCsv([&csv](std::string_view piece) { csv += piece; });
        EXPECT_EQ(csv, c.csv) << c.name;
        EXPECT_EQ(grid.spans(), c.spans) << c.name;
    }
}

}  // namespace
