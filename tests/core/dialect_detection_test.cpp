#include "records/dialect_detection.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

struct DetectionCase {
    const char* name;
    std::string text;
    std::optional<Dialect> expected;
};

class DialectDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(DialectDetection, FindsTheDelimiterFromTheFirstRecords)
{
    const std::optional<Dialect> found = detectDialect(GetParam().text);
    ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
    if (found) {
        EXPECT_EQ(found->name, GetParam().expected->name);
    }
}

std::string manyLines(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialectDetection,
    testing::Values(
        DetectionCase{"Comma", "Name,Price\r\nPear,2\r\nFig,3\r\n", kCommaCsv},
        DetectionCase{"Semicolon", "Name;Price\nPear;2,10\nFig;3,50\n", kSemicolon},
        DetectionCase{"Tab", "Name\tNote\nPear\tgreen, ripe\nFig\tsweet\n", kTab},
        // Quoted cells hold commas, semicolons and line breaks of their own.
        DetectionCase{"CommaWithQuotes", "Name,Note\n\"Pear; green\",\"a\nb; c\"\n\"Fig; ripe\",x\n", kCommaCsv},
        // A title line of one cell above the table.
        DetectionCase{"FirstLineOneCell", "Prices 2026\nName;Price;Shop\nPear;2;A\nFig;3;B\n", kSemicolon},
        DetectionCase{"FirstLineOneCellComma", "Prices\r\nName,Price\r\nPear,2\r\n", kCommaCsv},
        // Decimal commas inside ';' tables: both split every line evenly.
        DetectionCase{"DecimalCommasTie", "1,5;2,5\n3,5;4,5\n", kSemicolon},
        // The most lines with one number of cells, not the most cells.
        DetectionCase{"EvenBeatsWide", "a;b\tc\td\ne;f\tg\nh;i\tj\tk\tl\nm;n\n", kSemicolon},
        DetectionCase{"OneColumn", "Pear\nFig\nPlum\n", std::nullopt}, DetectionCase{"Empty", "", std::nullopt},
        // Only the first records count: a later change does not.
        DetectionCase{"OnlyTheFirstRecords",
                      manyLines("a;b\n", static_cast<int>(kDetectionRecords)) + manyLines("a,b,c\n", 100), kSemicolon}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tabvane
