/*
 * Checks RecordReader together with forEachCell and forEachPiece, which split a text into records,
 * cells, and the runs of a cell between line breaks, with the delimiter given as a string. The
 * local cellsOf chains them: the reader yields each record, forEachCell yields its cells, and
 * forEachPiece calls one callback per run and another per line break. cellCount counts the cells
 * of one record.
 */
#include "record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
using namespace std::string_literals;
namespace {

using Table = std::vector<std::vector<std::string>>;

// What each cell holds, a line break inside a cell shown as "|".
Table cellsOf(std::string_view text, std::string_view delim)
{
    Table table;
    RecordReader reader(text, delim);
    for (std::string_view record; reader.next(record);) {
        auto& row = table.emplace_back();
        forEachCell(record, delim, [&row](Cell cell) {
            std::string& content = row.emplace_back();
            // The second callback fires once for each line break inside a quoted cell. CR LF, LF
            // and CR each become one "|", as BreaksInsideQuotes expects.
            forEachPiece(
                cell, [&content](std::string_view piece) { content += piece; }, [&content] { content += '|'; });
        });
    }
    return table;
}

struct RecordCase {
    const char* name;
    std::string text;
    std::string delim;
    Table cells;
};

class Records : public testing::TestWithParam<RecordCase> {};

TEST_P(Records, SplitIntoCells)
{
    EXPECT_EQ(cellsOf(GetParam().text, GetParam().delim), GetParam().cells);
}

// Only the comma delimiter honours quotes. After a closing quote, the rest of the cell is kept
// literally: "e"f"g" gives ef"g". A doubled quote stays one quote even in a quote that never
// closes, which then runs to the end of the text. A lone quote gives one empty cell, and an empty
// delimiter keeps each record whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, Records,
    testing::Values(
        // Records end at CR LF, LF or a lone CR; a break at the end starts none.
        RecordCase{"Empty", "", ",", {}},
        RecordCase{"OnlyABreak", "\r\n", ",", {{""}}},
        RecordCase{"BreakAtTheEnd", "a,b\r\n", ",", {{"a", "b"}}},
        RecordCase{"MixedBreaks", "a\r\nb\nc\rd\r\r\ne", ",", {{"a"}, {"b"}, {"c"}, {"d"}, {""}, {"e"}}},
        RecordCase{"EmptyFields", ",,", ",", {{"", "", ""}}},
        // Quotes, RFC 4180 read leniently.
        RecordCase{"QuotedComma", "\"a,b\",c", ",", {{"a,b", "c"}}},
        RecordCase{"DoubledQuote", "\"say \"\"hi\"\"\",x", ",", {{"say \"hi\"", "x"}}},
        RecordCase{"EmptyQuoted", "\"\",\"\"\r\n\"\"", ",", {{"", ""}, {""}}},
        RecordCase{"TextAfterTheClosingQuote", "\"ab\"cd,\"e\"f\"g\",h", ",", {{"abcd", "ef\"g\"", "h"}}},
        RecordCase{"QuoteInsideAnUnquotedField", "ab\"c,d\"", ",", {{"ab\"c", "d\""}}},
        RecordCase{"BreaksInsideQuotes", "\"a\r\nb\nc\rd\",e\r\nf", ",", {{"a|b|c|d", "e"}, {"f"}}},
        RecordCase{"QuotedBreakAtTheEnd", "\"a\r\n\"", ",", {{"a|"}}},
        RecordCase{"NeverClosed", "\"abc,d\r\nx,\"\"y", ",", {{"abc,d|x,\"y"}}},
        RecordCase{"LoneQuote", "\"", ",", {{""}}},
        // Semicolon and TAB split literally: a quote is an ordinary character.
        RecordCase{"SemicolonLiteral", "\"a;b\";c\r\n\"x\ny\"", ";", {{"\"a", "b\"", "c"}, {"\"x"}, {"y\""}}},
        RecordCase{"TabLiteral", "\"a\tb\"\t", "\t", {{"\"a", "b\"", ""}}},
        RecordCase{"CommaIsOrdinaryForTab", "a,b\tc", "\t", {{"a,b", "c"}}},
        RecordCase{"NoDelimiter", "a;b,c\td", "", {{"a;b,c\td"}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(Records, CellCountFollowsQuotes)
{
    // The quoted comma does not separate, and the unclosed quote ends in the third cell. A
    // trailing separator adds an empty cell, and an empty record still has one cell.
    EXPECT_EQ(cellCount("\"a,b\",c,\"d", ","), 3u);
    EXPECT_EQ(cellCount("a;b;", ";"), 3u);
    EXPECT_EQ(cellCount("", ","), 1u);
}

}  // namespace
}  // namespace tabvane
