/*
 * Checks that a RecordIndex, built once over a text, reads each record back with the same cells
 * that cellsOf gives from a full scan. It also checks that the index reports the same record count
 * and widest record.
 */
#include "records.h"
#include "records/record_index.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

// Each record read from the index alone is the record a whole scan reads.
TEST(RecordIndex, ReadsEachRecordAsTheWholeScanDoes)
{
    // The cases cover a quote that runs unclosed to the end, an empty text, records that are only
    // breaks, and the dialect that keeps whole records.
    const std::pair<const char*, Dialect> cases[] = {
        {"a;b;c\r\n1;2;3\r\n", kSemicolon},
        {"a\tb\n\n\tc\rd\r\n", kTab},
        {"\"x\r\ny\",2\r\n\"q\"\"\",\r\nlast", kCommaCsv},
        {"\"open,\r\nto the end", kCommaCsv},
        {"", kCommaCsv},
        {"\r\n\r\n", kSemicolon},
        {"one line", kWholeRecords},
    };
    for (const auto& [text, dialect] : cases) {
        const CellTable whole = cellsOf(text, dialect);
        const RecordIndex index(text, dialect);
        ASSERT_EQ(index.records(), whole.size()) << text;
        std::size_t widest = 0;
        for (std::size_t r = 0; r < whole.size(); ++r) {
            std::vector<std::string> cells = index.cells(r);
            // The index gives a break inside a cell as a line feed, while cellsOf shows it as "|",
            // so line feeds are swapped before comparing.
            for (std::string& cell : cells)
                std::replace(cell.begin(), cell.end(), '\n', '|');
            EXPECT_EQ(cells, whole[r]) << text << " record " << r;
            widest = std::max(widest, whole[r].size());
        }
        EXPECT_EQ(index.widest(), widest) << text;
    }
}

}  // namespace
}  // namespace tabvane
