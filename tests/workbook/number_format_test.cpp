/*
 * Checks `formatNumber` against a table of format codes, values and the text a sheet shows for
 * them, including the 1904 date system. `formatText` places text in a code's text section.
 * `builtInFormat` gives the codes behind the built-in ids.
 */
#include "workbook/number_format.h"

#include <gtest/gtest.h>

#include <string>

using tabvane::workbook::builtInFormat;
using tabvane::workbook::formatNumber;
using tabvane::workbook::formatText;

namespace {

struct Case {
    const char* code;
    double value;
    const char* shown;
};

// What the sheet shows for a value under a format code.
constexpr Case kCases[] = {
    {"General", 1, "1"},
    {"General", 0.1 + 0.2, "0.3"},
    {"General", -2.5, "-2.5"},
    {"General", 1234567.891, "1234567.891"},
    {"General", 1.0 / 3, "0.333333333333333"},
    {"General", 1e20, "1E+20"},
    {"General", 0.00001, "1E-05"},
    {"General", 0, "0"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0.00", 2.675, "2.68"},
    {"0.00", 1, "1.00"},
    {"0.000", -0.0005, "-0.001"},
    {"#,##0", 1234567.4, "1,234,567"},
    {"#,##0.00", 1234.5, "1,234.50"},
    {"#,##0.00", 12, "12.00"},
    {"#,##0", 0, "0"},
    {"#,##0,", 1234567, "1,235"},
    {"0.0,,\" M\"", 12345678, "12.3 M"},
    {"#.##", 1.5, "1.5"},
    {"#.##", 2, "2."},
    {"0.0#", 3, "3.0"},
    {"0.0??", 1.5, "1.5  "},
    {"???0", 12, "  12"},
    {"#,##0.0?", 1234.56, "1,234.56"},
    {"0%", 0.12, "12%"},
    {"0.00%", 0.12345, "12.35%"},
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.00012, "1.20E-04"},
    {"0.0E+0", 9.99, "1.0E+1"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
    {"\"$\"#,##0.00", -1234.5, "-$1,234.50"},
    {"[$€-407]#,##0.00", 1234.5, "€1,234.50"},
    {"#,##0.00 [$€-407]", 1234.5, "1,234.50 €"},
    {"[$-409]#,##0", 5, "5"},
    {"#,##0.00;(#,##0.00)", -12, "(12.00)"},
    {"#,##0.00;[Red]-#,##0.00", -12, "-12.00"},
    {"0;-0;\"zero\"", 0, "zero"},
    {"0;-0;;@", 0, ""},
    {"0.00_);(0.00)", 5, "5.00 "},
    {"\"Total: \"0", 7, "Total: 7"},
    {"0\" kg\"", 7, "7 kg"},
    {"0\\ \\k\\g", 7, "7 kg"},
    {"000-00-0000", 123456789, "123-45-6789"},
    {"00000", 42, "00042"},
    {"General\" units\"", 3, "3 units"},
    {"# ?/?", 1.5, "1.5"},
    {"yyyy-mm-dd", 45000, "2023-03-15"},
    {"yyyy-mm-dd", 1, "1900-01-01"},
    {"yyyy-mm-dd", 59, "1900-02-28"},
    {"yyyy-mm-dd", 60, "1900-02-29"},
    {"yyyy-mm-dd", 61, "1900-03-01"},
    {"d/m/yy", 45000, "15/3/23"},
    {"dd mmm yyyy", 45000, "15 Mar 2023"},
    {"dddd, mmmm d", 45000, "Wednesday, March 15"},
    {"mmmmm", 45000, "M"},
    {"hh:mm:ss", 0.5, "12:00:00"},
    {"h:mm AM/PM", 0.75, "6:00 PM"},
    {"h:mm AM/PM", 0.0, "12:00 AM"},
    {"h:mm:ss A/P", 0.25, "6:00:00 A"},
    {"yyyy-mm-dd hh:mm", 45000.999999, "2023-03-16 00:00"},
    {"mm:ss.00", 1.5 / 86400, "00:01.50"},
    {"[h]:mm:ss", 1.5, "36:00:00"},
    {"[mm]:ss", 0.5 / 24, "30:00"},
    {"m/d/yyyy h:mm", 45000.5, "3/15/2023 12:00"},
    {"@", 12, "12"},
};

TEST(NumberFormat, ShowsEachCodeAsTheSheetDoes)
{
    for (const Case& c : kCases)
        EXPECT_EQ(formatNumber(c.code, c.value), c.shown) << c.code << " of " << c.value;
}

TEST(NumberFormat, CountsFrom1904InThatSystem)
{
    // The third argument selects the 1904 system: serial 0 is 1904-01-01, and 43538 is the day
    // that is 45000 in the 1900 count, 1462 days apart.
    EXPECT_EQ(formatNumber("yyyy-mm-dd", 0, true), "1904-01-01");
    EXPECT_EQ(formatNumber("yyyy-mm-dd", 43538, true), "2023-03-15");
}

TEST(NumberFormat, PutsTextInItsSection)
{
    EXPECT_EQ(formatText("@", "abc"), "abc");
    // A value given as text goes to the fourth section; a code with no text section returns the
    // text unchanged.
    EXPECT_EQ(formatText("0;-0;0;\"<\"@\">\"", "abc"), "<abc>");
    EXPECT_EQ(formatText("0.00", "abc"), "abc");
}

TEST(NumberFormat, KnowsTheBuiltInCodes)
{
    EXPECT_EQ(formatNumber(builtInFormat(0), 1.5), "1.5");
    EXPECT_EQ(formatNumber(builtInFormat(4), 1234.5), "1,234.50");
    EXPECT_EQ(formatNumber(builtInFormat(10), 0.5), "50.00%");
    // Built-in 14 writes month-day-two-digit-year with dashes, and 46 counts elapsed hours: 2.25
    // days is 54 hours.
    EXPECT_EQ(formatNumber(builtInFormat(14), 45000), "03-15-23");
    EXPECT_EQ(formatNumber(builtInFormat(22), 45000.25), "3/15/23 6:00");
    EXPECT_EQ(formatNumber(builtInFormat(46), 2.25), "54:00:00");
}

}  // namespace
