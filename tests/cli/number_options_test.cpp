/*
 * Checks the per-column number options: locale formats, decimal places, negative and empty forms,
 * percentages, suffixes, totals and a note row. Totals and the note are refused without the modern
 * page, as the refusal cases show, while --numbers and number edits in --column also reformat the
 * classic page. The last test feeds the same kind of settings through a look file instead of the
 * command line.
 */
#include "cli/options.h"
#include "converter.h"

#include <gtest/gtest.h>

namespace {

// Column 2 mixes a dot-decimal negative, a comma-grouped 1,234 and an empty cell; column 3 mixes
// fractions with the non-number x.
const std::string kLedger = "item;amount;share\r\ntea;-1234.5;0.125\r\ncoffee;1,234;x\r\nmilk;;0.5\r\n";

TEST(NumberOptions, ColumnFormatsTotalsAndNoteOnTheModernPage)
{
    TempDir dir;
    const auto result =
        convert({dir.write("ledger.skv", kLedger), "--format", "modern", "--header", "--column",
                 "2:format=de,places=2,negative=red,empty=none", "--column", "3:percent,places=1,suffix= share",
                 "--total", "2,3", "--note", "Source: books", "-v"});
    ASSERT_EQ(result.status, 0) << result.err;
    // For tea, -1234.5 in the de format with two places is -1.234,50, and 'negative=red' adds the
    // neg class; 0.125 as a percent with one place is 12.5%, followed by the suffix.
    EXPECT_NE(result.out.find(
                  "<tr><td class=\"c1\">tea<td class=\"c2 neg\">-1.234,50<td class=\"c3\">12.5% share</tr>"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("<td class=\"c2\">1.234,00<td class=\"c3\">x</tr>"), std::string::npos);
    EXPECT_NE(result.out.find("<td class=\"c2\">none<td class=\"c3\">50.0% share</tr>"), std::string::npos);
    // Totals: -1234.5 + 1234 = -0.5, shown as -0,50 and marked neg; 0.125 + 0.5 = 0.625, shown as
    // 62.5% share, with x left out. The note cell spans all three columns.
    EXPECT_NE(result.out.find("</tbody>\r\n<tfoot>\r\n<tr><td class=\"c1\">Total<td class=\"c2 neg\">-0,50"
                              "<td class=\"c3\">62.5% share</tr>\r\n<tr><td colspan=\"3\">Source: books</tr>\r\n"
                              "</tfoot>\r\n</table>"),
              std::string::npos)
        << result.out;
    // With -v the run reports how many cells were left out of column 3's total.
    EXPECT_NE(result.err.find("column 3: 1 cell is not a number, left out of the total"), std::string::npos)
        << result.err;
}

TEST(NumberOptions, EveryNumberColumnTakesTheLocaleAndColumnWins)
{
    TempDir dir;
    const std::string input = dir.write("ledger.skv", "n;a;b\r\nx;1234.5;7\r\ny;0.25;8\r\n");
    const auto result = convert({input, "--numbers", "de-CH", "--column", "3:places=2"});
    ASSERT_EQ(result.status, 0) << result.err;
    // de-CH groups thousands with an apostrophe, so 1234.5 gives 1'234.5, its places unchanged
    // because only column 3 sets places; there 7 becomes 7.00.
    EXPECT_NE(result.out.find("<TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">1'234.5</FONT>"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("FACE=\"Arial\">7.00</FONT>"), std::string::npos);
    EXPECT_NE(result.out.find("FACE=\"Arial\">x</FONT>"), std::string::npos);
}

TEST(NumberOptions, AnAmbiguousColumnSaysWhichReadingWasTaken)
{
    TempDir dir;
    const auto result = convert({dir.write("t.skv", "a\r\n1,234\r\n5\r\n"), "--column", "1:places=1", "-v"});
    ASSERT_EQ(result.status, 0) << result.err;
    // 1,234 could be read with a decimal comma or as a grouped thousand; with 5 beside it the
    // column is read with '.' as the decimal mark, so 1,234 is 1234 and places=1 gives 1234.0.
    EXPECT_NE(result.out.find(">1234.0</FONT>"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("column 1: its numbers read with '.' as the decimal mark"), std::string::npos)
        << result.err;
}

TEST(NumberOptions, BadValuesAreRefusedWithTheReason)
{
    TempDir dir;
    const std::string input = dir.write("t.skv", "1\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--numbers", "xx"}, "--numbers takes en, de, fr, de-CH or sv, not 'xx'"},
        {{"--column", "1:places=11"}, "places takes a number from 0 to 10 or written, not '11'"},
        {{"--column", "1:group=tab"}, "group takes none, comma, dot, space, nbsp, nnbsp or apostrophe, not 'tab'"},
        {{"--column", "1:negative=blue"}, "negative takes minus, sign, parens or red, not 'blue'"},
        {{"--column", "1:format=de-AT"}, "format takes en, de, fr, de-CH or sv, not 'de-AT'"},
        {{"--total", "2,x", "--format", "modern"}, "--total takes column numbers"},
        {{"--total", "2"}, "--total needs --format modern"},
        {{"--note", "n"}, "--note needs --format modern"},
    };
    // Each case runs with only the input and its own options, and needs status 2 with the message
    // somewhere in standard error.
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> all = {input};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto result = convert(all);
        EXPECT_EQ(result.status, 2) << arguments.front();
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

}  // namespace

namespace {

TEST(NumberOptions, ALookKeepsFormatsTotalsAndTheNote)
{
    TempDir dir;
    // The columns array goes by position: the first entry totals column 1, and the second gives
    // column 2 one place and parentheses for negatives.
    const std::string look = dir.write("money.tvlook", R"({"tabvane-look": 2, "format": "modern", "note": "n.b.",
        "numbers": "de", "columns": [{"total": true}, {"number": {"places": 1, "negative": "parens"}}]})");
    const auto result = convert({dir.write("t.skv", "1,5;-2\r\n2;3\r\n"), "--look", look});
    ASSERT_EQ(result.status, 0) << result.err;
    // Column 2's -2 comes out as (2.0), while column 1's 1,5 is kept as written.
    EXPECT_NE(result.out.find("<tr><td class=\"c1\">1,5<td class=\"c2\">(2.0)</tr>"), std::string::npos) << result.out;
    // Column 1 reads 1,5 and 2 under the de numbers, totals 3.5 and shows 3,5; column 2 has no
    // total, so its footer cell is empty.
    EXPECT_NE(result.out.find("<tfoot>\r\n<tr><td class=\"c1\">3,5<td class=\"c2\"></tr>\r\n"
                              "<tr><td colspan=\"2\">n.b.</tr>\r\n</tfoot>"),
              std::string::npos)
        << result.out;
}

}  // namespace
