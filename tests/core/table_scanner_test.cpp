#include "records.h"
#include "table_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
using namespace std::string_literals;
namespace {

using Table = CellTable;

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

TEST(Records, ShapeFollowsQuotes)
{
    EXPECT_EQ(firstRecordCells("\"a,b\",c,\"d\r\n,\"", ","), 3u);
    EXPECT_EQ(firstRecordCells("a;b;\r\n;;;;;", ";"), 3u);
    EXPECT_EQ(firstRecordCells("", ","), 1u);
    EXPECT_EQ(tableShape("a,\"b\r\nc\"\r\n,,,\r\n", ",").records, 2u);
    EXPECT_EQ(tableShape("a,\"b\r\nc\"\r\n,,,\r\n", ",").widest, 4u);
    EXPECT_EQ(tableShape("", ";").records, 0u);
}

// Bytes the visitor asks for come apart from the runs around them, in
// content only: a doubled quote is one special quote, a closing one none.
TEST(Records, SpecialBytesComeApart)
{
    struct Pieces {
        std::string seen;
        void startRecord() { seen += "["; }
        void text(std::string_view piece) { seen += piece; }
        void special(char ch) { seen += std::string("{") + ch + "}"; }
        void lineBreak() { seen += "|"; }
        void endCell() { seen += "/"; }
        bool endRecord() { seen += "]"; return true; }
    } pieces;
    SpecialBytes specials{};
    specials['&'] = specials['"'] = true;
    scanTable("a&b,\"x\"\"&\"y\"\r\nq\"", ",", specials, pieces);
    EXPECT_EQ(pieces.seen, "[a{&}b/x{\"}{&}y{\"}/][q{\"}/]");
}

TEST(Records, StopsWhenTheVisitorSaysSo)
{
    EXPECT_EQ(firstRecordCells("a\r\nb;c;d", ";"), 1u);
}

}  // namespace
}  // namespace tabvane
