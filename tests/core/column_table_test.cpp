/*
 * Tests ColumnTable, which gives each column number from one a ColumnAttributes value, and columns
 * never touched read as kStart. reset(n) sets align left, face Arial and size 4 on columns 1 to n
 * while keeping bold and italic. Storage grows only up to the highest column edited, which
 * reached() reports. Sizes are indexes into seven choices, each with text for the page.
 */
#include "table/column_table.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Start values are left, no face, size index 0 (shown as "+4"), and neither bold nor italic.
const ColumnAttributes kStart{AlignLeft, "", 0, false, false};

TEST(ColumnTable, UntouchedColumnsHoldStartValues)
{
    ColumnTable table;
    EXPECT_EQ(table.column(1), kStart);
    EXPECT_EQ(table.column(51), kStart);
    EXPECT_EQ(table.column(100000), kStart);
    EXPECT_EQ(sizeChoiceText(table.column(1).size), "+4");
}

TEST(ColumnTable, ResetTouchesAlignFaceAndSizeOfItsColumnsOnly)
{
    ColumnTable table;
    for (int c = 1; c <= 3; ++c) {
        table.setAlign(c, AlignRight);
        table.setBold(c, true);
        table.setItalic(c, c == 2);
        table.setFace(c, "Courier New");
        table.setSize(c, 2);
    }
    table.reset(2);
    EXPECT_EQ(table.column(1), (ColumnAttributes{AlignLeft, "Arial", 4, true, false}));
    EXPECT_EQ(table.column(2), (ColumnAttributes{AlignLeft, "Arial", 4, true, true}));
    EXPECT_EQ(table.column(3), (ColumnAttributes{AlignRight, "Courier New", 2, true, false}));
    EXPECT_EQ(sizeChoiceText(table.column(1).size), "0");
}

TEST(ColumnTable, ResetReachesPastFiftyColumns)
{
    ColumnTable table;
    table.reset(120);
    EXPECT_EQ(table.column(120), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    EXPECT_EQ(table.column(121), kStart);
}

// A reset of millions of columns stores none of them; editing one stores
// the columns up to it with what they showed.
TEST(ColumnTable, ResetCostsNothingForColumnsNobodyEdits)
{
    ColumnTable table;
    table.setItalic(2, true);
    table.reset(10'000'000);
    // Only the edit of column 2 stored anything, yet the reset of ten million columns still shows
    // through for every column up to its end.
    EXPECT_EQ(table.reached(), 2);
    EXPECT_EQ(table.column(2), (ColumnAttributes{AlignLeft, "Arial", 4, false, true}));
    EXPECT_EQ(table.column(10'000'000), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    EXPECT_EQ(table.column(10'000'001), kStart);
    table.setBold(5, true);
    EXPECT_EQ(table.reached(), 5);
    // Storing up to column 5 fills columns 3 and 4 with what the reset made them show.
    EXPECT_EQ(table.column(4), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    EXPECT_EQ(table.column(5), (ColumnAttributes{AlignLeft, "Arial", 4, true, false}));
    table.reset(3);  // a smaller reset leaves the columns above it as they were
    EXPECT_EQ(table.column(5).bold, true);
    // Column 9 still shows the earlier, larger reset.
    EXPECT_EQ(table.column(9), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
}

TEST(ColumnTable, ReadColumnTurnsEmptyFaceIntoArialAndNothingElse)
{
    ColumnTable table;
    table.setSize(7, 6);
    // readColumn keeps the stored size 6 and writes Arial into the stored face, as the next line
    // shows.
    EXPECT_EQ(table.readColumn(7), (ColumnAttributes{AlignLeft, "Arial", 6, false, false}));
    EXPECT_EQ(table.column(7).face, "Arial");
    table.setFace(7, "Verdana");
    EXPECT_EQ(table.readColumn(7).face, "Verdana");
}

TEST(ColumnTable, SizeChoicesByIndex)
{
    const char* expected[] = {"+4", "+3", "+2", "+1", "0", "-1", "-2"};
    for (int i = 0; i < kSizeChoiceCount; ++i)
        EXPECT_EQ(sizeChoiceText(i), expected[i]);
    EXPECT_EQ(sizeChoiceText(-1), "");
    EXPECT_EQ(sizeChoiceText(7), "");
    // The page says "+0" for the step "0": a bare 0 is the smallest size.
    const char* written[] = {"+4", "+3", "+2", "+1", "+0", "-1", "-2"};
    for (int i = 0; i < kSizeChoiceCount; ++i)
        EXPECT_EQ(sizeAttributeText(i), written[i]);
}

TEST(ColumnTable, ColumnNumbersStartAtOne)
{
    ColumnTable table;
    // Column 0 is refused by the setters but reads as start values.
    EXPECT_THROW(table.setBold(0, true), std::out_of_range);
    EXPECT_EQ(table.column(0), kStart);
}

}  // namespace
}  // namespace tabvane
