#include "records.h"
#include "records/table_scanner.h"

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

// Handed over in pieces, the text splits the same wherever the pieces end:
// in a CR LF, a doubled quote, a quoted break, before a separator.
TEST_P(Records, SplitTheSameAcrossPieceBoundaries)
{
    const std::string& text = GetParam().text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(cellsOfPieces(text, GetParam().dialect, {cut}), GetParam().cells) << "cut at " << cut;
    for (std::size_t size = 1; size <= 3; ++size) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = size; at < text.size(); at += size)
            cuts.push_back(at);
        EXPECT_EQ(cellsOfPieces(text, GetParam().dialect, cuts), GetParam().cells) << "pieces of " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Records,
    testing::Values(
        // Records end at CR LF, LF or a lone CR; a break at the end starts none.
        RecordCase{"Empty", "", kCommaCsv, {}}, RecordCase{"OnlyABreak", "\r\n", kCommaCsv, {{""}}},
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
        RecordCase{"TabQuoted", "\"a\tb\"\t\"x\"\"\r\ny\"\tz\"\r\nc", kTabQuoted, {{"a\tb", "x\"|y", "z\""}, {"c"}}},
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

// Writes down what the scanner reports: [ a record, / a cell's end, | a
// line break within a cell, {x} a special byte, and the text between.
struct EventLog {
    std::string seen;
    void startRecord() { seen += "["; }
    void text(std::string_view piece) { seen += piece; }
    void special(char ch) { seen += std::string("{") + ch + "}"; }
    void lineBreak() { seen += "|"; }
    void endCell() { seen += "/"; }
    bool endRecord()
    {
        seen += "]";
        return true;
    }
};

// Bytes the visitor asks for come apart from the runs around them, in
// content only: a doubled quote is one special quote, a closing one none.
TEST(Records, SpecialBytesComeApart)
{
    EventLog pieces;
    SpecialBytes specials{};
    specials['&'] = specials['"'] = true;
    scanTable("a&b,\"x\"\"&\"y\"\r\nq\"", kCommaCsv, specials, pieces);
    EXPECT_EQ(pieces.seen, "[a{&}b/x{\"}{&}y{\"}/][q{\"}/]");
}

// A record far larger than the pieces it comes in, with a quoted cell that
// spans many of them.
TEST(Records, RecordLargerThanAPiece)
{
    const std::string cell(10'000, 'x');
    const std::string text = "a,\"" + cell + "\r\n" + cell + "\",b\r\nc";
    std::vector<std::size_t> cuts;
    for (std::size_t at = 7; at < text.size(); at += 7)
        cuts.push_back(at);
    EXPECT_EQ(cellsOfPieces(text, kCommaCsv, cuts), (CellTable{{"a", cell + "|" + cell, "b"}, {"c"}}));
}

// Long texts, whose cells, quoted parts, doubled quotes and breaks fall at
// every place of the sixteen-byte blocks, give the same events whole as in
// pieces of any size (the pieces' ends move the blocks).
TEST(Records, LongTextsTheSameInPieces)
{
    const std::vector<std::string> parts =
        {"abc", ",",    "\"q,r\"",   "\"x\"\"y\"",           "\r\n", "\n", "\r", "\"a\r\nb\"", "&<>",
         "\"",  "\"\"", "tail\"t\"", "0123456789abcdefghij", ";",    "\t"};
    std::string text;
    unsigned seed = 7;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245U + 12345U;
        text += parts[(seed >> 16) % parts.size()];
    }
    SpecialBytes specials{};
    specials['&'] = specials['<'] = specials['>'] = specials['"'] = true;
    for (const Dialect dialect : {kCommaCsv, kSemicolon, kTab, kTabQuoted, kWholeRecords}) {
        EventLog whole;
        scanTable(text, dialect, specials, whole);
        for (std::size_t size : {1, 2, 3, 5, 15, 16, 17, 31, 64, 1000}) {
            EventLog pieces;
            RecordScanner<EventLog> scanner(dialect, specials, pieces);
            for (std::size_t at = 0; at < text.size(); at += size)
                scanner.feed(std::string_view(text).substr(at, size));
            scanner.finish();
            EXPECT_EQ(pieces.seen, whole.seen) << dialect.name << ", pieces of " << size;
        }
    }
}

// The quote that never closed is found where it opened, among many closed
// ones, whatever pieces the text comes in.
TEST(Records, UnclosedQuoteFoundInAnyPieces)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "\"ab\",cd,\"e\"\"f\"\r\n";
    text += "x,\"open";
    const std::size_t opened = text.size() - 5;
    for (int i = 0; i < 40; ++i)
        text += "y,z\r\n";
    for (std::size_t size : {1, 7, 16, 100, 10000}) {
        CellCollector collector;
        RecordScanner<CellCollector> scanner(kCommaCsv, SpecialBytes{}, collector);
        for (std::size_t at = 0; at < text.size(); at += size)
            scanner.feed(std::string_view(text).substr(at, size));
        scanner.finish();
        EXPECT_EQ(scanner.unclosedQuote(), std::optional<std::uint64_t>(opened)) << "pieces of " << size;
    }
}

// The sixteen-byte search finds the first stop wherever it lies in a block.
TEST(Records, StopBytesFoundAtEveryPlaceOfABlock)
{
    std::array<bool, 256> table{};
    for (unsigned char b : {';', '\r', '\n', '&', '<', '>', '"'})
        table[b] = true;
    const StopBytes stops(table);
    for (std::size_t at = 0; at < 40; ++at) {
        for (unsigned char b : {';', '\n', '"', '>'}) {
            std::string text(48, 'x');
            text[at] = static_cast<char>(b);
            const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
            EXPECT_EQ(stops.find(begin, begin + text.size()) - begin, static_cast<std::ptrdiff_t>(at));
        }
    }
    std::array<bool, 256> many{};  // more than the sixteen-byte test takes
    for (std::size_t b = 0; b < 12; ++b)
        many['a' + b] = true;
    const std::string text = "XYZ0123456789"
                             "zzzk";
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    EXPECT_EQ(StopBytes(many).find(begin, begin + text.size()) - begin, 16);
}

TEST(Records, StopsWhenTheVisitorSaysSo)
{
    EXPECT_EQ(firstRecordCells("a\r\nb;c;d", kSemicolon), 1u);
}

}  // namespace
}  // namespace tabvane
