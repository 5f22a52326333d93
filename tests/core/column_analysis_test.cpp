/*
 * Tests columnAnalysis, which reads a file into a LineStore and counts the cells of its first line
 * with the ConversionState's delimiter. It stores the count as colcount and resets that many
 * columns of the ColumnTable. The parameter cases cover delimiters chosen by extension and odd
 * first lines. The other tests check which column attributes a reset keeps, and that a failed read
 * leaves everything from the last read in place.
 */
#include "column_analysis.h"
#include "delimiter_rule.h"
#include "errors.h"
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
    ConversionState state;
    state.delim = delimiterFor(path);
    LineStore store;
    EXPECT_EQ(columnAnalysis(state, store, path), GetParam().colcount);
    EXPECT_EQ(state.colcount, GetParam().colcount);
}

// The only ';' sits at position 4500, so a count of 2 shows the whole long line was read, not just
// a prefix.
std::string longFirstLine()
{
    std::string line(5000, 'x');
    line[4500] = ';';
    return line + "\r\nnext";
}

// A delimiter found only in later lines adds nothing, a trailing one adds an empty cell, an empty
// file is one cell, and trailing NUL bytes add none.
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
    ConversionState state;
    state.delim = ";";
    state.columns.setAlign(3, AlignRight);
    state.columns.setBold(3, true);
    state.columns.setBold(1, true);
    state.columns.setAlign(1, AlignCenter);
    LineStore store;
    columnAnalysis(state, store, dir.write("two.skv", "a;b"));
    EXPECT_EQ(state.columns.column(1), (ColumnAttributes{AlignLeft, "Arial", 4, true, false}));
    EXPECT_EQ(state.columns.column(2), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    EXPECT_EQ(state.columns.column(3), (ColumnAttributes{AlignRight, "", 0, true, false}));
}

TEST(ColumnAnalysis, FailedLoadChangesNothing)
{
    TempDir dir;
    ConversionState state;
    state.delim = ";";
    LineStore store;
    columnAnalysis(state, store, dir.write("three.skv", "a;b;c\r\n1;2;3"));
    state.columns.setAlign(1, AlignRight);
    EXPECT_THROW(columnAnalysis(state, store, dir.path("missing.skv")), EFOpenError);
    EXPECT_EQ(state.colcount, 3);
    EXPECT_EQ(state.columns.column(1).align, AlignRight);
    // Line index 1 is the second line, kept from the earlier load.
    EXPECT_EQ(store.line(1), "1;2;3");
}

}  // namespace
}  // namespace tabvane
