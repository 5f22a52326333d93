/*
 * Runs the column-count and reset checks through Conversion, which keeps delim, input, colcount
 * and columns itself. load(path, delimiter) reads the file, and analyseColumns counts the first
 * record's cells, stores colcount and resets that many columns. The count cases are the same as
 * for columnAnalysis.
 */
#include "conversion.h"
#include "delimiter_rule.h"
#include "errors.h"
#include "records.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace tabvane {
using namespace std::string_literals;
namespace {

struct CountCase {
    const char* name;
    std::string bytes;
    int colcount;
};

class ColumnCount : public testing::TestWithParam<CountCase> {};

TEST_P(ColumnCount, CountsCellsOfTheFirstLine)
{
    TempDir dir;
    const std::string path = dir.write(GetParam().name, GetParam().bytes);
    Conversion conversion;
    conversion.load(path, delimiterFor(path));
    EXPECT_EQ(conversion.analyseColumns(), GetParam().colcount);
    EXPECT_EQ(conversion.colcount, GetParam().colcount);
}

std::string longFirstLine()
{
    std::string line(5000, 'x');
    line[4500] = ';';
    return line + "\r\nnext";
}

// The ';' of "Pear;2,10;new" is in the second line and adds nothing, and f.txt is read with tabs,
// so its semicolons leave one cell.
INSTANTIATE_TEST_SUITE_P(
    Files, ColumnCount,
    testing::Values(CountCase{"a.skv", "Name;Price\r\nPear;2,10;new\r\n", 2}, CountCase{"b.skv", "a;b;", 3},
                    CountCase{"c.skv", ";;", 3}, CountCase{"d.skv", "", 1}, CountCase{"e.skv", "\r\n", 1},
                    CountCase{"f.txt", "a;b;c", 1}, CountCase{"g.txt", "a\tb\tc\n1", 3},
                    CountCase{"h.skv", "a;b\0\0"s, 2}, CountCase{"i.skv", longFirstLine(), 2},
                    CountCase{"j.skv", std::string(199, ';'), 200}));

TEST(ColumnAnalysis, ResetsTheFoundColumnsAndKeepsTheRest)
{
    TempDir dir;
    Conversion state;
    state.columns.setAlign(3, AlignRight);
    state.columns.setBold(3, true);
    state.columns.setBold(1, true);
    state.columns.setAlign(1, AlignCenter);
    // Column 3, past the two columns found, keeps every edit made before load; columns 1 and 2
    // keep only bold.
    state.load(dir.write("two.skv", "a;b"), ";");
    state.analyseColumns();
    EXPECT_EQ(state.columns.column(1), (ColumnAttributes{AlignLeft, "Arial", 4, true, false}));
    EXPECT_EQ(state.columns.column(2), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    EXPECT_EQ(state.columns.column(3), (ColumnAttributes{AlignRight, "", 0, true, false}));
}

TEST(ColumnAnalysis, FailedLoadChangesNothing)
{
    TempDir dir;
    Conversion state;
    state.load(dir.write("three.skv", "a;b;c\r\n1;2;3"), ";");
    state.analyseColumns();
    state.columns.setAlign(1, AlignRight);
    // The failed load of a tab file keeps the earlier delimiter as well as colcount, columns and
    // input.
    EXPECT_THROW(state.load(dir.path("missing.txt"), "\t"), EFOpenError);
    EXPECT_EQ(state.colcount, 3);
    EXPECT_EQ(state.delim, ";");
    EXPECT_EQ(state.columns.column(1).align, AlignRight);
    // Index 1 is the second record of the earlier file.
    EXPECT_EQ(recordsOf(state.input, ";")[1], "1;2;3");
}

}  // namespace
}  // namespace tabvane
