/*
 * Tests dialectForPath, which chooses a Dialect by a path's last extension by the same rules as
 * delimiterFor. Also tests dialectNamed, which turns an option word into a Dialect or into
 * nothing.
 */
#include "records/dialect_rule.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct PathCase {
    const char* path;
    Dialect expected;
};

class DialectForPath : public testing::TestWithParam<PathCase> {};

TEST_P(DialectForPath, PicksByExtension)
{
    // Only the name is compared, so each case checks which dialect is chosen, not its other
    // fields.
    EXPECT_EQ(dialectForPath(GetParam().path).name, GetParam().expected.name) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Names, DialectForPath,
                         testing::Values(PathCase{"/home/a/table.skv", kSemicolon}, PathCase{"Table.SKV", kSemicolon},
                                         PathCase{"table.Skv", kSemicolon}, PathCase{"C:\\fruit.skv", kSemicolon},
                                         PathCase{"dir.skv/table", kTab},  // the extension runs on past a forward slash
                                         PathCase{"table.txt", kTab}, PathCase{"table.skv.txt", kTab},
                                         PathCase{"table.skv ", kTab}, PathCase{"C:\\data.skv\\table", kTab},
                                         PathCase{"C:table", kTab}, PathCase{"table", kTab}, PathCase{"table.", kTab},
                                         PathCase{".skv", kSemicolon}, PathCase{"", kTab}, PathCase{"t.sk", kTab},
                                         // comma CSV by the last extension only
                                         PathCase{"sales.csv", kCommaCsv}, PathCase{"SALES.CSV", kCommaCsv},
                                         PathCase{"sales.skv.csv", kCommaCsv}, PathCase{"sales.csv.txt", kTab},
                                         PathCase{"sales.csv ", kTab}, PathCase{"data.csv/table", kTab}));

TEST(DialectNamed, KnowsTheOptionWordsOnly)
{
    // dialectNamed's result compares equal to a Dialect and tests false when nothing matches.
    EXPECT_EQ(dialectNamed("comma"), kCommaCsv);
    EXPECT_EQ(dialectNamed("semicolon"), kSemicolon);
    EXPECT_EQ(dialectNamed("tab"), kTab);
    // Only the three lower-case words are known; a capitalised word, a delimiter character or
    // empty text gives no dialect.
    for (const char* other : {"", "none", "Comma", ";", ","})
        EXPECT_FALSE(dialectNamed(other)) << other;
}

}  // namespace
}  // namespace tabvane
