/*
 * Drives the converter's markdown output through convert() and checks the exit status, standard
 * output and standard error of each run. One test checks a whole table built from a caption, a
 * header row, right-aligned number columns and a bold first column. One checks that --output-dir
 * names the page with .md and writes no .htm page. One checks that options meant only for the
 * modern page are refused with status 2, and that --header and --caption without a format, and an
 * unknown format name, are refused too.
 */
#include "converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Semicolon-separated with CRLF line ends; the last row has only two cells and a '|' inside its
// first cell, so the expected table shows an empty third cell and an escaped pipe.
const std::string kPrices = "Name;Price;Stock\r\nPear;2,10;7\r\nFig|s;1.234,56\r\n";

TEST(MarkdownOption, MarkdownTableWithHeaderCaptionAndNumbersRight)
{
    TempDir dir;
    const auto result = convert({dir.write("prices.skv", kPrices), "--format", "markdown", "--header", "--caption",
                                 "Prices & stock", "--numbers-right", "--column", "1:bold"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The caption's '&' becomes an entity, column 1's bold applies to its header cell as well as
    // its data, and --numbers-right gives Price and Stock the '--:' alignment while Name keeps
    // ':--'.
    EXPECT_EQ(result.out, "Prices &amp; stock\n"
                          "\n"
                          "| **Name** | Price | Stock |\n"
                          "| :-- | --: | --: |\n"
                          "| **Pear** | 2,10 | 7 |\n"
                          "| **Fig\\|s** | 1.234,56 |  |\n");
    EXPECT_EQ(result.err, "");
}

TEST(MarkdownOption, OutputFolderPagesAreMd)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const auto result = convert({input, "--format", "markdown", "--output-dir", dir.path("pages")});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream page(dir.path("pages/prices.md"), std::ios::binary);
    std::stringstream text;
    text << page.rdbuf();
    // Without --header the first input row is ordinary data, so the markdown header row is blank
    // and 'Name | Price | Stock' comes out as the first body row.
    EXPECT_TRUE(text.str().starts_with("|  |  |  |\n| :-- | :-- | :-- |\n| Name | Price | Stock |\n")) << text.str();
    EXPECT_FALSE(std::filesystem::exists(dir.path("pages/prices.htm")));
}

TEST(MarkdownOption, OnlyTheHeaderAndCaptionOfTheModernOptions)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--format", "markdown", "--striped"}, "--striped needs --format modern, not markdown"},
        {{"--inline-styles", "--format", "markdown"}, "--inline-styles needs --format modern, not markdown"},
        {{"--header"}, "--header needs --format modern or markdown"},
        {{"--caption", "c"}, "--caption needs --format modern or markdown"},
        {{"--format", "md"}, "--format takes classic, modern or markdown, not 'md'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The input path goes first and each case's options follow it in the order listed; the
        // expected message only has to appear somewhere in standard error.
        args.insert(args.begin(), input);
        const auto result = convert(args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
