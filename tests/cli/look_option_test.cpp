#include "converter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kPrices = "Name;Price\r\nPear;2,10\r\n";
const std::string kLook = R"({"tabvane-look": 1, "title": "Weekly", "background": "FFFFCC", "page-align": "left",
  "format": "modern", "header": true, "columns": [{"align": "right", "bold": true}, {"italic": true}, {"bold": true}]})";

// --look gives the page what the look holds; the command line changes it.
TEST(LookOption, TheLookShapesThePageAndTheCommandLineWins)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const std::string look = dir.write("weekly.tvlook", kLook);
    const auto fromLook = convert({"--look", look, input});
    ASSERT_EQ(fromLook.status, 0) << fromLook.err;
    EXPECT_NE(fromLook.out.find("<title>Weekly</title>"), std::string::npos) << fromLook.out;
    EXPECT_NE(fromLook.out.find("body{background-color:#ffffcc}"), std::string::npos);
    EXPECT_NE(fromLook.out.find(".c1{text-align:right;font-family:\"Arial\";font-size:medium;font-weight:bold}"),
              std::string::npos);
    EXPECT_NE(fromLook.out.find(".c2{text-align:left;font-family:\"Arial\";font-size:medium;font-style:italic}"),
              std::string::npos);
    EXPECT_NE(fromLook.out.find("<th scope=\"col\" class=\"c1\">Name"), std::string::npos);

    // Before or after --look, the command line's values win.
    for (const auto& args : {std::vector<std::string>{"--bgcolor", "00FF00", "--look", look, "--title", "Mine", input,
                                                      "--column", "1:left", "--format", "classic"},
                             std::vector<std::string>{"--look", look, "--bgcolor", "00FF00", "--title", "Mine",
                                                      "--column", "1:left", "--format", "classic", input}}) {
        const auto changed = convert(args);
        ASSERT_EQ(changed.status, 0) << changed.err;
        EXPECT_TRUE(changed.out.starts_with("<HTML>")) << changed.out;
        EXPECT_NE(changed.out.find("<TITLE>Mine</TITLE>"), std::string::npos);
        EXPECT_NE(changed.out.find("BGCOLOR=\"00FF00\""), std::string::npos) << changed.out;
        EXPECT_NE(changed.out.find("<TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><B>Pear"), std::string::npos)
            << changed.out;
    }
}

TEST(LookOption, ABadLookIsAUsageErrorAndNothingIsWritten)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const std::string output = dir.path("out.htm");
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"tabvane-look": 7})", "bad.tvlook: tabvane-look: unknown version 7"},
        {"<html>", "bad.tvlook: tabvane-look: not a look"},
        {R"({"tabvane-look": 1, "columns": [{"size": "9"}]})", "bad.tvlook: columns[1].size: no size step '9'"},
    };
    for (const auto& c : cases) {
        const std::string look = dir.write("bad.tvlook", c.text);
        const auto result = convert({"--look", look, input, "-o", output});
        EXPECT_EQ(result.status, 2) << c.text;
        EXPECT_NE(result.err.find(look.substr(0, look.size() - 10) + c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(output)) << c.text;
    }
    const auto missing = convert({"--look", dir.path("none.tvlook"), input, "-o", output});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(dir.path("none.tvlook") + ": No such file or directory"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
