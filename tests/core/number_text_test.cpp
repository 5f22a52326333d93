/*
 * Checks which cell texts count as numbers and how that judgement is applied to whole columns.
 * isNumberText is tried on lists of accepted and refused spellings. numberColumns judges each
 * column of a table in a given dialect. alignNumbersRight turns that judgement into right
 * alignment on a ColumnTable and must leave the table's other attributes alone.
 */
#include "table/number_columns.h"
#include "table/number_text.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(NumberText, Numbers)
{
    // Accepted forms mix grouping by comma, dot, space or apostrophe, a decimal comma or dot,
    // exponents, a leading sign, a percent sign with or without a space, and a currency sign on
    // either side. Escaped sequences are split into adjacent literals because a hex escape would
    // otherwise swallow the hex digits after it.
    for (const char* text : {"0",
                             "42",
                             "-7",
                             "+7",
                             "2,10",
                             "12.5",
                             "1.234,56",
                             "1,234.56",
                             "1,234,567",
                             "1 234 567,5",
                             "1\xC2\xA0"
                             "234,50",
                             "1'234.5",
                             "-3e5",
                             "1E+05",
                             "2.5e-3",
                             "12 %",
                             "12%",
                             "-0,5 %",
                             "\xE2\x82\xAC 5",
                             "\xE2\x82\xAC"
                             "5",
                             "5 \xE2\x82\xAC",
                             "$1,000.00",
                             "-$5",
                             "\xC2\xA3"
                             "3.50",
                             "  17  ",
                             "1234,567",
                             "\xE2\x88\x92"
                             "4"})
        EXPECT_TRUE(isNumberText(text)) << text;
}

TEST(NumberText, NotNumbers)
{
    // Refused forms include dates and times, hex, grouping that breaks its own pattern
    // ("1,23,456", "1.234.5"), a trailing or lone separator, a sign or exponent with no digits,
    // signs or units used twice or in the wrong place, and letters.
    for (const char* text :
         {"",          " ",     "12-3",    "1.2.3,4",  "0x10",   "2026-03-14", "14.03.2026",
          "3/14/2026", "12:30", "1.234.5", "1,23,456", "5.",     ".",          "-",
          "e5",        "1e",    "--5",     "5 5",      "%12",    "12 % %",     "\xE2\x82\xAC 5 \xE2\x82\xAC",
          "$",         "abc",   "X10",     "1 2",      "1,,234", "12 kg",      "1.234 ,5"})
        EXPECT_FALSE(isNumberText(text)) << text;
}

TEST(NumberColumns, JudgesTheCellsBelowTheFirstRow)
{
    // Column 1 numbers under a name, 2 text, 3 numbers with an empty cell,
    // 4 only empty below, 5 one text among numbers, 6 only in a later row.
    const std::string table = "id;name;price;note;mixed\r\n1;pear;2,10;;3\r\n2;fig;;; x \r\n3;kiwi;1.234,56;;4;7\r\n";
    // There are six columns because the last row has an extra cell. Column 4 has only empty cells
    // below the header, so it is false. Column 5 holds " x ", so it is false. Column 6 exists only
    // in the last row, holds 7, and is true.
    EXPECT_EQ(numberColumns(table, kSemicolon), (std::vector<bool>{true, false, true, false, false, true}));
}

TEST(NumberColumns, OneRowDecidesOnThatRow)
{
    // With a single row there is no header to skip, so that row itself is judged. An empty text
    // yields no columns.
    EXPECT_EQ(numberColumns("5;x;12 %\r\n", kSemicolon), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(numberColumns("", kSemicolon), std::vector<bool>{});
}

TEST(NumberColumns, ALineBreakInsideACellIsNoNumber)
{
    // The quoted cell "1\n2" holds a line break, so column 1 is not numeric even though both of
    // its parts are digits.
    EXPECT_EQ(numberColumns("a,b\r\n\"1\n2\",3\r\n", kCommaCsv), (std::vector<bool>{false, true}));
}

TEST(NumberColumns, AlignRightSetsOnlyNumberColumnsAndKeepsTheRest)
{
    ColumnTable columns;
    // Columns are numbered from 1. Column 1 holds only "x" below its header and stays left.
    // Columns 2 and 3 are numeric and are set right, which matches the returned 2.
    columns.reset(3);
    columns.setBold(2, true);
    columns.setAlign(3, AlignCenter);
    EXPECT_EQ(alignNumbersRight(columns, "a;b;c\r\nx;1;2\r\n", kSemicolon), 2);
    EXPECT_EQ(columns.column(1).align, AlignLeft);
    // Only the alignment changes: the bold set on column 2 before the call is still there
    // afterwards.
    EXPECT_EQ(columns.column(2), (ColumnAttributes{AlignRight, "Arial", 4, true, false}));
    EXPECT_EQ(columns.column(3).align, AlignRight);
    columns.setAlign(2, AlignLeft);  // a later edit overrides it
    EXPECT_EQ(columns.column(2).align, AlignLeft);
}

}  // namespace
}  // namespace tabvane
