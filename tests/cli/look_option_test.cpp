/*
 * Checks --look, which takes the page's settings from a JSON look file, and --save-look, which
 * writes the options out as such a file. Command-line options override the look on either side of
 * --look. A look that cannot be read is a usage error with status 2, and no page is written. Saved
 * looks are compared by reading them back with readLookFile. A look saved with extra options must
 * shape the same page as the look plus those options given directly.
 */
#include "converter.h"
#include "look/look_file.h"
#include "look/look_file_reading.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kPrices = "Name;Price\r\nPear;2,10\r\n";
// Version 1 with three columns. The second sets only italic, so its alignment comes out as left in
// the page below.
const std::string kLook = R"({"tabvane-look": 1, "title": "Weekly", "background": "FFFFCC", "page-align": "left",
  "format": "modern", "header": true, "columns": [{"align": "right", "bold": true}, {"italic": true}, {"bold": true}]})";

// --look gives the page what the look holds; the command line changes it.
TEST(LookOption, TheLookShapesThePageAndTheCommandLineWins)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const std::string look = dir.write("weekly.tvlook", kLook);
    // With format modern and header, the look gives a lowercase page, the background as #ffffcc, a
    // class per column, and header cells with scope col.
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
    // Messages count columns from 1, so the first column reads columns[1].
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
        // Dropping the 10 characters of bad.tvlook from the path leaves its folder, so the message
        // must follow the look's full path.
        EXPECT_NE(result.err.find(look.substr(0, look.size() - 10) + c.message), std::string::npos) << result.err;
        // A failed look stops the run before the -o file is written.
        EXPECT_FALSE(std::filesystem::exists(output)) << c.text;
    }
    const auto missing = convert({"--look", dir.path("none.tvlook"), input, "-o", output});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(dir.path("none.tvlook") + ": No such file or directory"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(output));
}

// --save-look writes the look the options describe: the README's command
// gives the full example look.
TEST(SaveLook, TheOptionsMakeTheLook)
{
    // Gives every option a look can hold. Nothing may be printed on either stream, and the saved
    // file is compared with the example as read back, not byte for byte.
    TempDir dir;
    const std::string saved = dir.path("weekly.tvlook");
    const auto result =
        convert({"--save-look", saved,
                 "--title",     "Weekly sales",
                 "--bgcolor",   "FFFFCC",
                 "--border",    "--format",
                 "modern",      "--header",
                 "--striped",   "--caption",
                 "Sales 2026",  "--class",
                 "sales",       "--lang",
                 "en",          "--numbers-right",
                 "--note",      "Counted at the till",
                 "--sticky",    "--interactive",
                 "--total",     "2",
                 "--column",    "1:left,face=Georgia,size=+1,bold",
                 "--column",    "2:right,italic,places=2,group=comma,suffix= kr,negative=parens,empty=-"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    const std::string example = std::string(TABVANE_EXAMPLES) + "/weekly.tvlook";
    EXPECT_EQ(tabvane::readLookFile(saved), tabvane::readLookFile(example));
}

// A look changed by options, saved, shapes a page as the look and the
// options do together.
TEST(SaveLook, ALookChangedByTheOptionsIsKeptWhole)
{
    TempDir dir;
    const std::string input = dir.write("prices.skv", kPrices);
    const std::string look = dir.write("weekly.tvlook", kLook);
    const std::string saved = dir.path("changed.tvlook");
    const std::vector<std::string> changes = {"--column", "5:center", "--bgcolor", "00FF00", "--striped"};
    std::vector<std::string> save = {"--look", look, "--save-look", saved};
    save.insert(save.end(), changes.begin(), changes.end());
    ASSERT_EQ(convert(save).status, 0);
    // Naming column 5 on a three-column look makes the saved look hold five columns.
    EXPECT_EQ(tabvane::readLookFile(saved).columns.size(), 5U);
    std::vector<std::string> direct = {"--look", look, input};
    direct.insert(direct.end(), changes.begin(), changes.end());
    // The page from the saved look must match the look given directly with the same changes.
    const auto fromSaved = convert({"--look", saved, input});
    ASSERT_EQ(fromSaved.status, 0) << fromSaved.err;
    EXPECT_EQ(fromSaved.out, convert(direct).out);
}

// One refused --save-look run: arguments with @ for the scratch folder, the status, and the whole
// standard error.
struct SaveLookRefusal {
    const char* name;
    std::vector<std::string> args;  // "@" for the scratch folder
    int status;
    std::string err;
};

class SaveLookRefused : public testing::TestWithParam<SaveLookRefusal> {};

// Whatever the reason, prices.skv stays the only file in the folder.
TEST_P(SaveLookRefused, SaysWhyAndWritesNothing)
{
    TempDir dir;
    dir.write("prices.skv", kPrices);
    const auto result = convert(dir.expand(GetParam().args));
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.err, dir.expand(GetParam().err));
    EXPECT_EQ(dir.listing(), "prices.skv ");
}

// Mixing pages with --save-look, and a modern-only option without modern format, are usage errors
// with status 2. A look that would pass 1 MiB, here from a column numbered 1,000,000, and a
// missing folder are run errors with status 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLookRefused,
    testing::Values(
        SaveLookRefusal{"WithAnInput",
                        {"--save-look", "@/x.tvlook", "@/prices.skv"},
                        2,
                        "tabvane-convert: --save-look writes a look, not pages: it takes no INPUT, --files-from, "
                        "--output or --output-dir\nTry 'tabvane-convert --help'.\n"},
        SaveLookRefusal{"ModernOptionOnClassic",
                        {"--save-look", "@/x.tvlook", "--header"},
                        2,
                        "tabvane-convert: --header needs --format modern or markdown\nTry 'tabvane-convert --help'.\n"},
        SaveLookRefusal{"LargerThanALookMayBe",
                        {"--save-look", "@/x.tvlook", "--column", "1000000:bold"},
                        1,
                        "tabvane-convert: @/x.tvlook: the look would be over 1 MiB, more than a look file may hold\n"},
        SaveLookRefusal{"IntoAMissingFolder",
                        {"--save-look", "@/none/x.tvlook"},
                        1,
                        "tabvane-convert: @/none/x.tvlook: No such file or directory\n"}),
    [](const testing::TestParamInfo<SaveLookRefusal>& info) { return info.param.name; });

}  // namespace
