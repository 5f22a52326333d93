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
    Dialect dialect;
    Table cells;
};

class Records : public testing::TestWithParam<RecordCase> {};

TEST_P(Records, SplitIntoCells)
{
    EXPECT_EQ(cellsOf(GetParam().text, GetParam().dialect), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Records,
    testing::Values(
        // Records end at CR LF, LF or a lone CR; a break at the end starts none.
        RecordCase{"Empty", "", kCommaCsv, {}},
        RecordCase{"OnlyABreak", "\r\n", kCommaCsv, {{""}}},
        RecordCase{"BreakAtTheEnd", "a,b\r\n", kCommaCsv, {{"a", "b"}}},
        RecordCase{"MixedBreaks", "a\r\nb\nc\rd\r\r\ne", kCommaCsv, {{"a"}, {"b"}, {"c"}, {"d"}, {""}, {"e"}}},
        RecordCase{"EmptyFields", ",,", kCommaCsv, {{"", "", ""}}},
        // Quotes, RFC 4180 read leniently.
        RecordCase{"QuotedComma", "\"a,b\",c", kCommaCsv, {{"a,b", "c"}}},
        RecordCase{"DoubledQuote", "\"say \"\"hi\"\"\",x", kCommaCsv, {{"say \"hi\"", "x"}}},
        RecordCase{"EmptyQuoted", "\"\",\"\"\r\n\"\"", kCommaCsv, {{"", ""}, {""}}},
        RecordCase{"TextAfterTheClosingQuote", "\"ab\"cd,\"e\"f\"g\",h", kCommaCsv, {{"abcd", "ef\"g\"", "h"}}},
        RecordCase{"QuoteInsideAnUnquotedField", "ab\"c,d\"", kCommaCsv, {{"ab\"c", "d\""}}},
        RecordCase{"BreaksInsideQuotes", "\"a\r\nb\nc\rd\",e\r\nf", kCommaCsv, {{"a|b|c|d", "e"}, {"f"}}},
        RecordCase{"QuotedBreakAtTheEnd", "\"a\r\n\"", kCommaCsv, {{"a|"}}},
        RecordCase{"NeverClosed", "\"abc,d\r\nx,\"\"y", kCommaCsv, {{"abc,d|x,\"y"}}},
        RecordCase{"LoneQuote", "\"", kCommaCsv, {{""}}},
        // Semicolon and TAB split literally: a quote is an ordinary character.
        RecordCase{"SemicolonLiteral", "\"a;b\";c\r\n\"x\ny\"", kSemicolon, {{"\"a", "b\"", "c"}, {"\"x"}, {"y\""}}},
        RecordCase{"TabLiteral", "\"a\tb\"\t", kTab, {{"\"a", "b\"", ""}}},
        RecordCase{"CommaIsOrdinaryForTab", "a,b\tc", kTab, {{"a,b", "c"}}},
        RecordCase{"NoSeparator", "a;b,c\td", kWholeRecords, {{"a;b,c\td"}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(Records, ShapeFollowsQuotes)
{
    EXPECT_EQ(firstRecordCells("\"a,b\",c,\"d\r\n,\"", kCommaCsv), 3u);
    EXPECT_EQ(firstRecordCells("a;b;\r\n;;;;;", kSemicolon), 3u);
    EXPECT_EQ(firstRecordCells("", kCommaCsv), 1u);
    EXPECT_EQ(tableShape("a,\"b\r\nc\"\r\n,,,\r\n", kCommaCsv).records, 2u);
    EXPECT_EQ(tableShape("a,\"b\r\nc\"\r\n,,,\r\n", kCommaCsv).widest, 4u);
    EXPECT_EQ(tableShape("", kSemicolon).records, 0u);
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
    scanTable("a&b,\"x\"\"&\"y\"\r\nq\"", kCommaCsv, specials, pieces);
    EXPECT_EQ(pieces.seen, "[a{&}b/x{\"}{&}y{\"}/][q{\"}/]");
}

TEST(Records, StopsWhenTheVisitorSaysSo)
{
    EXPECT_EQ(firstRecordCells("a\r\nb;c;d", kSemicolon), 1u);
}

}  // namespace
}  // namespace tabvane
