// What users of the shell's other tools expect: standard input when no
// INPUT is named, the delimiter found from the table itself, output folders
// made on the way, and input lists of any length.
#include "converter.h"
#include "terminal.h"

#include <gtest/gtest.h>

namespace {

// Standard input from a file that holds `bytes`.
ShellSetup fedWith(const TempDir& dir, const std::string& bytes)
{
    // Writes the bytes to stdin.data in the scratch folder and redirects the program's standard
    // input from it; each call rewrites the same file.
    return {.stdinFrom = "<" + shellQuoted(dir.write("stdin.data", bytes))};
}

TEST(StandardInput, IsReadWhenNoInputIsNamed)
{
    TempDir dir;
    // The prefix pipes printf's output in, and <&0 keeps that pipe as standard input. With no
    // INPUT named, the table is read from it and the page title is -.
    const auto piped = convert({}, {.prefix = "printf 'a;b\\n1;2\\n' |", .stdinFrom = "<&0"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(cellsOf(piped.out), "a|b|1|2|");
    EXPECT_NE(piped.out.find("<TITLE>-</TITLE>"), std::string::npos);
    EXPECT_EQ(piped.err, "");
}

TEST(StandardInput, FromATerminalIsAUsageError)
{
    const Terminal terminal;
    if (!terminal.available())
        GTEST_SKIP() << "no pseudo-terminal here";
    // Standard input comes from a pseudo-terminal. It is refused with status 2 and nothing on
    // standard output.
    const auto result = convert({"--border"}, {.stdinFrom = "<" + shellQuoted(terminal.path)});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tabvane-convert: no INPUT given; name the tables to convert, or send one through a pipe "
                          "(... | tabvane-convert)\nTry 'tabvane-convert --help'.\n");
}

// One table fed through standard input, the extra arguments, the expected cells joined with |, and
// the expected message.
struct DetectionCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string cells;
    std::string said;  // standard error with --verbose
};

class FoundDelimiter : public testing::TestWithParam<DetectionCase> {};

TEST_P(FoundDelimiter, SplitsTheTableAndSaysSoWhenVerbose)
{
    TempDir dir;
    // Each run gets the input afresh through fedWith, and the quiet run must print nothing to
    // standard error.
    const auto quiet = convert(GetParam().args, fedWith(dir, GetParam().input));
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(cellsOf(quiet.out), GetParam().cells);
    EXPECT_EQ(quiet.err, "");
    std::vector<std::string> verbose = GetParam().args;
    verbose.emplace_back("--verbose");
    const auto told = convert(verbose, fedWith(dir, GetParam().input));
    // --verbose only adds the message; the page must be the same byte for byte.
    EXPECT_EQ(told.out, quiet.out);
    EXPECT_EQ(told.err, GetParam().said);
}

// Semicolons and tabs inside quotes do not count against the comma. With semicolons, the quotes
// around Pear stay in the cell as &quot; and 2,10 stays one cell. A first line of one cell does
// not stop the search. A table with no delimiter gives one cell a line, with a verbose note. A
// named delimiter, here comma on a semicolon table, keeps each line one cell and says nothing even
// when verbose.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundDelimiter,
    testing::Values(
        DetectionCase{"CommaWithQuotes",
                      "Name,Note\r\n\"Pear; green\",\"a\tb\"\r\n",
                      {},
                      "Name|Note|Pear; green|a\tb|",
                      "tabvane-convert: -: delimiter comma, found from the first records\n"},
        DetectionCase{"Semicolon",
                      "Name;Price\n\"Pear\";2,10\n",
                      {"-"},
                      "Name|Price|&quot;Pear&quot;|2,10|",
                      "tabvane-convert: -: delimiter semicolon, found from the first records\n"},
        DetectionCase{"Tab",
                      "Name\tNote\nPear\tgreen, ripe\n",
                      {},
                      "Name|Note|Pear|green, ripe|",
                      "tabvane-convert: -: delimiter tab, found from the first records\n"},
        DetectionCase{"FirstLineOneCell",
                      "Prices\nName;Price\nPear;2\n",
                      {},
                      "Prices|Name|Price|Pear|2|",
                      "tabvane-convert: -: delimiter semicolon, found from the first records\n"},
        DetectionCase{"OneColumn",
                      "Pear\nFig\nPlum\n",
                      {},
                      "Pear|Fig|Plum|",
                      "tabvane-convert: -: no delimiter found in the first records; one cell a line, split at tab\n"},
        // Named, it is not looked for.
        DetectionCase{"NamedDelimiter", "a;b\n1;2\n", {"--delimiter", "comma"}, "a;b|1;2|", ""}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

// A file keeps the splitting its extension gives, so this .txt table stays one cell a line.
// --delimiter auto makes it look at the records, and -v names what it found.
TEST(FoundDelimiter, FilesKeepTheirExtensionUnlessAskedToLook)
{
    TempDir dir;
    const std::string file = dir.write("prices.txt", "Name;Price\nPear;2\n");
    EXPECT_EQ(cellsOf(convert({file}).out), "Name;Price|Pear;2|");
    const auto found = convert({file, "--delimiter", "auto", "-v"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(cellsOf(found.out), "Name|Price|Pear|2|");
    EXPECT_EQ(found.err, "tabvane-convert: " + file + ": delimiter semicolon, found from the first records\n");
}

TEST(UnclosedQuote, IsReadToTheEndWithAWarning)
{
    TempDir dir;
    const std::string file = dir.write("notes.csv", "Name,Note\r\nPear,\"green\r\nFig,sweet\r\n");
    const auto result = convert({file});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(cellsOf(result.out), "Name|Note|Pear|green<BR>Fig,sweet<BR>|");
    EXPECT_EQ(result.err, "tabvane-convert: " + file +
                              ": warning: the quote opened on line 2 is never closed; its cell runs to the end of "
                              "the input\n");
    const auto closed = convert({dir.write("closed.csv", "a,\"b\nc\"\n")});
    EXPECT_EQ(closed.err, "");
}

// All three missing levels are made, and the page written there equals what the same input prints
// to standard output.
TEST(OutputFolder, IsMadeWithItsParents)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", "Name;Price\r\n");
    const std::string folder = dir.path("pages/2026/12");
    const auto result = convert({input, "--output-dir", folder});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(folder + "/fruit.htm"), convert({input}).out);
    // A folder that is there already is used as it is.
    EXPECT_EQ(convert({input, "--output-dir", folder}).status, 0);
}

// Both refusals are usage errors with status 2 and leave nothing behind, as the listing holding
// only the input shows.
TEST(OutputFolder, AFileInItsPlaceIsRefused)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", "Name;Price\r\n");
    const auto onAFile = convert({input, "--output-dir", input});
    EXPECT_EQ(onAFile.status, 2);
    EXPECT_EQ(onAFile.err,
              "tabvane-convert: --output-dir " + input + " is there and is no folder\nTry 'tabvane-convert --help'.\n");
    // Under a file it cannot be made either, and it fails the same way.
    const auto underAFile = convert({input, "--output-dir", input + "/pages"});
    EXPECT_EQ(underAFile.status, onAFile.status);
    EXPECT_EQ(underAFile.err, "tabvane-convert: --output-dir " + input + "/pages cannot be made: " + input +
                                  " is there and is no folder\nTry 'tabvane-convert --help'.\n");
    EXPECT_EQ(dir.listing(), "fruit.skv ");
}

// One way of naming inputs: the list text, extra options, and whether the list comes through
// --files-from - instead of from a file.
struct ListCase {
    const char* name;
    std::string list;  // "@" stands for the scratch folder
    std::vector<std::string> args;
    bool fromStandardInput;
};

class InputList : public testing::TestWithParam<ListCase> {};

// Each case must convert a.csv and b c.skv into out, with the extension turned into .htm and the
// space kept. The file with a line break in its name is written but is in none of these lists.
TEST_P(InputList, ConvertsEveryNamedInput)
{
    TempDir dir;
    dir.write("a.csv", "1,2\n");
    dir.write("b c.skv", "3;4\n");
    dir.write("new\nline.txt", "5\t6\n");
    const std::string list = dir.expand(GetParam().list);
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--output-dir", dir.path("out")});
    ShellSetup setup;
    if (GetParam().fromStandardInput) {
        args.insert(args.end(), {"--files-from", "-"});
        setup = fedWith(dir, list);
    } else {
        args.insert(args.end(), {"--files-from", dir.write("list", list)});
    }
    const auto result = convert(args, setup);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cellsOf(readFile(dir.path("out/a.htm"))), "1|2|");
    EXPECT_EQ(cellsOf(readFile(dir.path("out/b c.htm"))), "3|4|");
}

// Line lists may lack the last break or hold an empty line. Nul lists need -0 or --null, and their
// length is given because the literal's nul characters would otherwise end the string at the first
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputList,
    testing::Values(ListCase{"Lines", "@/a.csv\n@/b c.skv\n", {}, false},
                    ListCase{"LinesWithoutTheLastBreak", "@/a.csv\n\n@/b c.skv", {}, false},
                    ListCase{"LinesFromStandardInput", "@/a.csv\n@/b c.skv\n", {}, true},
                    ListCase{"Nuls", std::string("@/a.csv\0@/b c.skv\0", 19), {"-0"}, false},
                    ListCase{"NulsFromStandardInput", std::string("@/a.csv\0@/b c.skv", 18), {"--null"}, true}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// With --null a line break is part of a name, so new\nline.txt becomes new\nline.htm. plain.skv,
// named on the command line, is converted as well.
TEST(InputList, NulsKeepLineBreaksInNamesAndTheCommandLineAddsMore)
{
    TempDir dir;
    const std::string odd = dir.write("new\nline.txt", "5\t6\n");
    const std::string plain = dir.write("plain.skv", "7;8\n");
    const std::string list = dir.write("list", odd + std::string(1, '\0'));
    const auto result = convert({plain, "--files-from", list, "--null", "--output-dir", dir.path("out")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cellsOf(readFile(dir.path("out/new\nline.htm"))), "5|6|");
    EXPECT_EQ(cellsOf(readFile(dir.path("out/plain.htm"))), "7|8|");
}

// An empty list is no error: status 0 and nothing printed.
TEST(InputList, AnEmptyListConvertsNothing)
{
    TempDir dir;
    const auto result = convert({"--files-from", dir.write("list", ""), "--output-dir", dir.path("out")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

struct ListUsageCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the scratch folder
    std::string message;
};

class InputListUsage : public testing::TestWithParam<ListUsageCase> {};

// Every case is a usage error with status 2 and the help hint, and nothing is written beside
// a.csv. @ is expanded in both the arguments and the message.
TEST_P(InputListUsage, IsRefused)
{
    TempDir dir;
    dir.write("a.csv", "1,2\n");
    const std::string message = dir.expand(GetParam().message);
    const auto result = convert(dir.expand(GetParam().args));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tabvane-convert: " + message + "\nTry 'tabvane-convert --help'.\n");
    EXPECT_EQ(dir.listing(), "a.csv ");
}

// A missing list or a folder given as the list reports the system's error text. -0 alone is
// refused, and so is - named as both the list and an INPUT.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputListUsage,
    testing::Values(ListUsageCase{"MissingList",
                                  {"--files-from", "@/none"},
                                  "--files-from cannot read @/none: No such file or directory"},
                    ListUsageCase{"ListIsAFolder", {"--files-from", "@"}, "--files-from cannot read @: Is a directory"},
                    ListUsageCase{"NullAlone", {"@/a.csv", "-0"}, "--null goes with --files-from"},
                    ListUsageCase{"StandardInputTwice",
                                  {"-", "--files-from", "-"},
                                  "standard input cannot be both the list (--files-from -) and an INPUT"}),
    [](const testing::TestParamInfo<ListUsageCase>& info) { return info.param.name; });

}  // namespace
