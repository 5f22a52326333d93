/*
 * Unit tests of the --column value parser and of applying a single edit to a ColumnTable, run
 * without the converter binary.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace tabvane::cli {
namespace {

TEST(ColumnOption, ParsesEveryAttribute)
{
    const ColumnEdit edit = parseColumnEdit("12:right,bold,italic,face=Times New Roman,size=+2");
    EXPECT_EQ(edit.column, 12);
    EXPECT_EQ(edit.align, AlignRight);
    EXPECT_EQ(edit.size, 2);
    EXPECT_EQ(edit.face, "Times New Roman");
    EXPECT_TRUE(edit.bold);
    EXPECT_TRUE(edit.italic);
}

TEST(ColumnOption, AppliesOnlyWhatItNames)
{
    ColumnTable columns;
    columns.reset(1);
    columns.setBold(1, true);
    applyColumnEdit(columns, parseColumnEdit("1:center"));
    // After reset the column holds the defaults shown here; the center edit changes only the
    // alignment and keeps the bold set before it.
    EXPECT_EQ(columns.column(1), (ColumnAttributes{AlignCenter, "Arial", 4, true, false}));
    // An empty face= value is accepted and clears the face rather than leaving it as it was.
    applyColumnEdit(columns, parseColumnEdit("1:face="));
    EXPECT_EQ(columns.column(1).face, "");
}

TEST(ColumnOption, RefusesMalformedSpecs)
{
    // Refused: a missing column or attribute list, non-digits, negatives, 1000001, an empty entry
    // or value, size +5, and attribute names in another case.
    for (const char* value : {"", "1", ":bold", "x:bold", "1x:bold", "-1:bold", "1000001:bold", "1:", "1:bold,",
                              "1:size=", "1:size=+5", "1:Bold"})
        EXPECT_THROW(parseColumnEdit(value), UsageError) << value;
}

}  // namespace
}  // namespace tabvane::cli
