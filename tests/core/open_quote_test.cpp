/*
 * Checks unclosedQuoteLine, which gives the 1-based line where a quote that never closes was
 * opened. It gives nothing when every quote closes, when quotes appear only inside a cell, or when
 * the dialect does not quote.
 */
#include "records/open_quote.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct OpenQuoteCase {
    const char* name;
    std::string text;
    Dialect dialect;
    // The expected line, or nullopt when no quote is left open.
    std::optional<std::size_t> line;
};

class OpenQuote : public testing::TestWithParam<OpenQuoteCase> {};

TEST_P(OpenQuote, FindsTheLineWhereTheQuoteOpened)
{
    EXPECT_EQ(unclosedQuoteLine(GetParam().text, GetParam().dialect), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenQuote,
                         testing::Values(OpenQuoteCase{"AllClosed", "a,\"b\nc\"\r\nd,\"e\"\"\"\n", kCommaCsv,
                                                       std::nullopt},
                                         OpenQuoteCase{"NoQuotes", "a,b\nc,d\n", kCommaCsv, std::nullopt},
                                         OpenQuoteCase{"OpenOnTheLastLine", "a,b\r\nc,\"d\r\ne\r\n", kCommaCsv, 2},
                                         // Line breaks inside closed quotes count as lines too.
                                         OpenQuoteCase{"AfterAQuotedBreak", "\"a\nb\",c\rd,\"e,f\n", kCommaCsv, 3},
                                         OpenQuoteCase{"OnTheFirstLine", "\"abc", kCommaCsv, 1},
                                         // A quote inside a cell is ordinary: it opens nothing.
                                         OpenQuoteCase{"QuoteInsideACell", "a\"b,c\n", kCommaCsv, std::nullopt},
                                         OpenQuoteCase{"DialectWithoutQuotes", "a;\"b\n", kSemicolon, std::nullopt}),
                         [](const testing::TestParamInfo<OpenQuoteCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tabvane
