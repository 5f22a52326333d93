// Inputs and outputs that would cost a table or hang: the output that is
// the input, pipes named as INPUT, look files that are no looks, values
// that would flood or drive a terminal, output folders that cannot be.
#include "converter.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A semicolon table with CRLF breaks and a decimal comma in 2,10, shared by the tests below.
const std::string kFruit = "Name;Price\r\nPear;2,10\r\n";

// The same file goes under three names: its own path, a path through ./ and a hard link. Each is
// refused with status 1, the message shows the output as it was given, and the table is unchanged.
TEST(OwnInput, AnOutputThatIsTheInputIsRefusedAndTheTableStays)
{
    TempDir dir;
    const std::string input = dir.write("x.skv", kFruit);
    std::filesystem::create_hard_link(input, dir.root / "other.skv");
    for (const std::string& output : {input, dir.path("./x.skv"), dir.path("other.skv")}) {
        const auto result = convert({input, "-o", output});
        EXPECT_EQ(result.status, 1) << output;
        EXPECT_EQ(result.err, "tabvane-convert: " + output + ": it is the input " + input + " itself\n");
        EXPECT_EQ(readFile(input), kFruit);
    }
    // No page or scratch file is left beside the two names.
    EXPECT_EQ(dir.listing(), "other.skv x.skv ");
}

// The input is named x.htm, so the folder's page for it would be the input itself. That input is
// refused, yet y.skv is still converted, and the run ends with status 1.
TEST(OwnInput, AnOutputFolderThatHoldsTheInputsPageNameIsRefused)
{
    TempDir dir;
    const std::string input = dir.write("x.htm", kFruit);
    const std::string other = dir.write("y.skv", kFruit);
    const auto result = convert({"--output-dir", dir.root.string(), input, other});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + dir.path("x.htm") + ": it is the input " + input + " itself\n");
    EXPECT_EQ(readFile(input), kFruit);
    EXPECT_EQ(readFile(dir.path("y.htm")), convert({other}).out);
}

// Read as standard input is: kept aside, then converted.
TEST(PipeByName, IsReadAsStandardInputIs)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string expected = convert({input, "--title", "t"}).out;
    const auto devStdin = convert({"/dev/stdin", "--delimiter", "semicolon", "--title", "t"},
                                  {.prefix = "cat " + shellQuoted(input) + " |", .stdinFrom = "<&0"});
    EXPECT_EQ(devStdin.status, 0) << devStdin.err;
    EXPECT_EQ(devStdin.out, expected);

    // cat writes into the named pipe in the background while the program reads it. The .skv name
    // gives its delimiter, which the /dev paths have to be told. Afterwards the pipe is still a
    // pipe.
    const std::string fifo = dir.path("fifo.skv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto named =
        convert({fifo, "--title", "t"}, {.prefix = "cat " + shellQuoted(input) + " >" + shellQuoted(fifo) + " &"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, expected);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A pipe past what is kept in memory, from a descriptor the shell opened.
    std::string rows = "Name;Price\r\n";
    // Rows are added until the table passes 1 MiB. The brace group moves the pipe to descriptor 5,
    // and the page must equal the one made from the file itself.
    while (rows.size() < (std::size_t{1} << 20))
        rows += "Pear;2,10\r\n";
    const std::string big = dir.write("big.skv", rows);
    const auto descriptor = convert({"/dev/fd/5", "--delimiter", "semicolon", "--title", "t"},
                                    {.prefix = "cat " + shellQuoted(big) + " | { exec 5<&0;", .stdinFrom = "; }"});
    EXPECT_EQ(descriptor.status, 0) << descriptor.err;
    EXPECT_EQ(descriptor.out, convert({big, "--title", "t"}).out);
}

// /dev/zero never ends, and truncate makes a 100 MiB file of 104857600 bytes. Both are refused
// with status 2, the second naming its size against the 1 MiB limit.
TEST(LookFile, ADeviceOrAHugeFileIsRefusedBeforeItIsRead)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const auto device = convert({"--look", "/dev/zero", input});
    EXPECT_EQ(device.status, 2);
    EXPECT_EQ(device.err, "tabvane-convert: /dev/zero: not a regular file\n"
                          "Try 'tabvane-convert --help'.\n");
    const std::string huge = dir.write("huge.tvlook", "");
    ASSERT_EQ(::truncate(huge.c_str(), off_t{100} << 20), 0);
    const auto large = convert({"--look", huge, input});
    EXPECT_EQ(large.status, 2);
    EXPECT_EQ(large.err, "tabvane-convert: " + huge +
                             ": tabvane-look: not a look (104857600 bytes, over 1 MiB)\n"
                             "Try 'tabvane-convert --help'.\n");
}

// The value is an escape character, then [31m, then 100,000 x's. The message quotes its first 80
// characters (1 + 4 + 75), with the escape written as \x1b, then adds ...
TEST(Messages, QuoteAtMost80CharactersWithControlCharactersShown)
{
    const auto result = convert({"--format", "modern", "--lang", "\x1b[31m" + std::string(100'000, 'x')});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tabvane-convert: --lang takes a language tag such as en or sv-SE, not '\\x1b[31m" +
                              std::string(75, 'x') + "'...\nTry 'tabvane-convert --help'.\n");
}

// Only \n ends a name in the list, so the name keeps its \r and is not found. The message shows
// that character as \r.
TEST(Messages, ANameFromAListEndingInCarriageReturnShowsIt)
{
    TempDir dir;
    const std::string list = dir.write("list.txt", dir.path("fruit.skv") + "\r\n");
    dir.write("fruit.skv", kFruit);
    const auto result = convert({"--files-from", list, "--output-dir", dir.path("pages")});
    EXPECT_EQ(result.status, 1);
    const std::string shown = dir.path("fruit.skv") + "\\r";
    EXPECT_EQ(result.err, "tabvane-convert: " + shown + ": No such file or directory\n");
}

// Both ways give status 2, and no folder is made.
TEST(OutputFolder, UnderAFileFailsAsTheFileItselfDoes)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string file = dir.write("afile", "x");
    const auto itself = convert({input, "--output-dir", file});
    const auto under = convert({input, "--output-dir", file + "/sub"});
    EXPECT_EQ(itself.status, 2);
    EXPECT_EQ(under.status, itself.status);
    EXPECT_EQ(under.err, "tabvane-convert: --output-dir " + file + "/sub cannot be made: " + file +
                             " is there and is no folder\nTry 'tabvane-convert --help'.\n");
    EXPECT_EQ(dir.listing(), "afile fruit.skv ");
}

// pages is a link to gone, which does not exist. The run fails with status 1 and makes neither
// pages nor gone.
TEST(OutputFolder, ALinkToNothingSaysSo)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    std::filesystem::create_symlink("gone", dir.root / "pages");
    const auto result = convert({input, "--output-dir", dir.path("pages")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + dir.path("pages") + ": it is a link to gone, which is not there\n");
    EXPECT_EQ(dir.listing(), "fruit.skv pages ");
}

}  // namespace
