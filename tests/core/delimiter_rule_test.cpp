/*
 * Tests delimiterFor, which picks kSemicolon for a path whose last extension is skv and kComma for
 * csv, in any letter case. Every other path gets kTab.
 */
#include "delimiter_rule.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct DelimiterCase {
    const char* path;
    std::string_view expected;
};

class DelimiterRule : public testing::TestWithParam<DelimiterCase> {};

TEST_P(DelimiterRule, PicksByExtension)
{
    EXPECT_EQ(delimiterFor(GetParam().path), GetParam().expected) << GetParam().path;
}

// The extension must end the path exactly. A trailing space, a later ".txt" or any text after it
// gives kTab, as do "table." and the empty path. A name of just ".skv" counts.
INSTANTIATE_TEST_SUITE_P(
    Names, DelimiterRule,
    testing::Values(DelimiterCase{"/home/a/table.skv", kSemicolon}, DelimiterCase{"Table.SKV", kSemicolon},
                    DelimiterCase{"table.Skv", kSemicolon}, DelimiterCase{"C:\\fruit.skv", kSemicolon},
                    DelimiterCase{"dir.skv/table", kTab},  // the extension runs on past a forward slash
                    DelimiterCase{"table.txt", kTab}, DelimiterCase{"table.skv.txt", kTab},
                    DelimiterCase{"table.skv ", kTab}, DelimiterCase{"C:\\data.skv\\table", kTab},
                    DelimiterCase{"C:table", kTab}, DelimiterCase{"table", kTab}, DelimiterCase{"table.", kTab},
                    DelimiterCase{".skv", kSemicolon}, DelimiterCase{"", kTab}, DelimiterCase{"t.sk", kTab},
                    // comma CSV by the last extension only
                    DelimiterCase{"sales.csv", kComma}, DelimiterCase{"SALES.CSV", kComma},
                    DelimiterCase{"sales.skv.csv", kComma}, DelimiterCase{"sales.csv.txt", kTab},
                    DelimiterCase{"sales.csv ", kTab}, DelimiterCase{"data.csv/table", kTab}));

}  // namespace
}  // namespace tabvane
