// Odd but valid tables: each converts without a crash into a well-formed
// document with one row per line and one cell line per cell.
#include "conversion/conversion.h"
#include "document_text.h"
#include "records.h"
#include "records/dialect_rule.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Counts matches without overlap: after each match the search resumes past it, so "aa" in "aaaa"
// counts 2.
std::size_t occurrences(std::string_view text, std::string_view what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

struct OddTable {
    const char* name;
    // A function, so that large contents such as ten megabytes are built only when their case
    // runs.
    std::string (*bytes)();
    // lines is the expected number of records; columns is the expected count of cells in the first
    // record.
    std::size_t lines;
    int columns;
};

class OddTables : public testing::TestWithParam<OddTable> {};

TEST_P(OddTables, ConvertIntoAWellFormedDocument)
{
    TempDir dir;
    const std::string path = dir.write(std::string(GetParam().name) + ".skv", GetParam().bytes());
    Conversion state;
    state.load(path, dialectForPath(path));
    EXPECT_EQ(state.analyseColumns(), GetParam().columns);
    const std::vector<std::string> records = recordsOf(state.input(), state.dialect());
    EXPECT_EQ(records.size(), GetParam().lines);

    const std::string document = documentText(PageSettings{path}, state.columns(), state.input(), state.dialect());
    EXPECT_TRUE(document.starts_with("<HTML>\r\n<HEAD>\r\n"));
    EXPECT_TRUE(document.ends_with(" </TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    // Each record must give exactly one row line and each cell one cell line, whatever the table's
    // oddities.
    EXPECT_EQ(occurrences(document, "  <TR>\r\n"), records.size());
    std::size_t cells = 0;
    for (const auto& row : cellsOf(state.input().text(), state.dialect()))
        cells += row.size();
    EXPECT_EQ(occurrences(document, "    <TD ALIGN="), cells);
}

// MixedLineEnds gives 6 records, because a lone \r, a lone \n and \r\n each end a line:
// "g\n\r\r\n" yields g, an empty line and a second empty line. A million \n give a million records
// with no extra empty one at the end. 999,999 semicolons give 1,000,000 columns.
INSTANTIATE_TEST_SUITE_P(
    Tables, OddTables,
    testing::Values(OddTable{"OnlyDelimiters", [] { return std::string(";;;\r\n;\r\n;;;;;"); }, 3, 4},
                    OddTable{"OneLineOfTenMegabytes", [] { return std::string(10 << 20, 'x'); }, 1, 1},
                    OddTable{"MillionEmptyLines", [] { return std::string(1'000'000, '\n'); }, 1'000'000, 1},
                    OddTable{"MillionColumns", [] { return std::string(999'999, ';'); }, 1, 1'000'000},
                    OddTable{"MixedLineEnds", [] { return std::string("a;b\rc;d\ne;f\r\ng\n\r\r\n"); }, 6, 2},
                    OddTable{"Utf16OddByteCount",
                             [] {
                                 // A little-endian mark, then text with a stray last byte. One
                                 // record of two cells is expected.
                                 return std::string("\xFF\xFE"
                                                    "a\0;\0b\0c",
                                                    9);
                             },
                             1, 2},
                    OddTable{"Utf16UnpairedSurrogates", [] { return std::string("\xFF\xFE\x00\xDC;\0\x00\xD8", 8); }, 1,
                             2},
                    OddTable{"Utf16BigEndianLines", [] { return std::string("\xFE\xFF\0a\0\r\0\n\0b", 10); }, 2, 1}),
    [](const testing::TestParamInfo<OddTable>& info) { return info.param.name; });

}  // namespace
}  // namespace tabvane
