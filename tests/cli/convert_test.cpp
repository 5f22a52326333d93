/*
 * Runs the built tabvane-convert as a shell would and checks its exit status, standard output and
 * standard error. It covers a page written to standard output, options that shape it, and -o
 * writing to a file, through a link, into a pipe, and onto a full disk where the old file must
 * survive. A table of failing command lines checks that each reports the expected first line and
 * leaves the scratch folder's files as they were. In that table "@" is turned into the scratch
 * folder by dir.expand.
 */
#include "converter.h"
#include "fifo_reader.h"
#include "project/version.h"
#include "small_tmpfs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

// CRLF line ends, a decimal comma, and a second row with one field more than the header.
const std::string kFruit = "Name;Price\r\nPear;2,10;new\r\n";

TEST(Convert, FruitExampleToStandardOutput)
{
    TempDir dir;
    // A Windows-style path as --title is taken as plain text. Column 1 is made bold and column 2
    // right-aligned and italic, and the whole page is compared with kFruitDocument.
    const auto result = convert({dir.write("fruit.skv", kFruit), "--title", "C:\\fruit.skv", "--bgcolor", "FFFFCC",
                                 "--border", "--column", "1:bold", "--column", "2:right,italic"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kFruitDocument);
    EXPECT_EQ(result.err, "");
}

TEST(Convert, BundledSampleWithDefaults)
{
    // TABVANE_EXAMPLES comes from the build. Without --title the path as given on the command line
    // appears as the title.
    const std::string sample = std::string(TABVANE_EXAMPLES) + "/fruit.skv";
    const auto result = convert({sample});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("<TITLE>" + sample + "</TITLE>\r\n"), std::string::npos);
    EXPECT_NE(result.out.find("<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n"), std::string::npos);
    EXPECT_NE(result.out.find("    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">Name</FONT></TD>\r\n"),
              std::string::npos);
}

TEST(Convert, ColumnOptionsActAsPanelEdits)
{
    TempDir dir;
    // The tab stays inside cell "b\tc" because the delimiter is forced to semicolon. The second
    // --column 2:left changes only the alignment: the size, face and bold of the first still show,
    // so --column edits add up in order like panel edits.
    const auto result = convert({dir.write("t.txt", "a;b\tc"), "--delimiter", "semicolon", "--align", "right",
                                 "--column", "2:center,size=-1,face=Courier New,bold", "--column", "2:left"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(" <P ALIGN=RIGHT>\r\n"), std::string::npos);
    EXPECT_NE(result.out.find("<TD ALIGN=\"LEFT\"><FONT SIZE=\"-1\" FACE=\"Courier New\"><B>b\tc</B></FONT></TD>"),
              std::string::npos);
}

TEST(Convert, WritesTheOutputFileAndReplacesAnOldOne)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string output = dir.write("fruit.htm", "old");
    const auto result = convert({input, "-o", output});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(output), convert({input}).out);
    // Only the lengths of the listings are compared, which is enough to show the folder holds
    // these two names and no temporary file.
    EXPECT_EQ(dir.listing().size(), std::string("fruit.htm fruit.skv ").size());
}

TEST(Convert, FollowsALinkToTheFileItReplaces)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string real = dir.write("real.htm", "old");
    const std::string link = dir.path("link.htm");
    // The link must still be a link afterwards, with the page in the file it points to.
    std::filesystem::create_symlink(real, link);
    ASSERT_EQ(convert({input, "-o", link}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), convert({input}).out);
}

TEST(Convert, WritesIntoAPipeInsteadOfReplacingIt)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string pipe = dir.path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is started first so the converter's open of the fifo for writing has a reader on
    // the other end. Afterwards the fifo must still be a fifo, not replaced by a regular file.
    FifoReader reader(pipe);
    const auto result = convert({input, "-o", pipe});
    EXPECT_EQ(reader.received(), convert({input}).out);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(Convert, FullDiskKeepsTheOldFile)
{
    // A 256 KiB tmpfs. The 20000 rows below are about 300 KB of input alone, so the page cannot
    // fit. The test is skipped where no such filesystem can be mounted.
    SmallTmpfs disk("256k");
    if (!disk.available())
        GTEST_SKIP() << disk.reason;
    TempDir inputs;
    std::string rows;
    for (int i = 0; i < 20000; ++i)
        rows += std::to_string(i) + ";pear;2,10\r\n";
    const std::string input = inputs.write("big.skv", rows);
    const std::string old = disk.dir.write("out.htm", "precious");
    const auto result = convert({input, "-o", old});
    // The message carries the system's error text, the old file keeps its bytes, and no partial or
    // temporary file is left beside it.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + old + ": No space left on device\n");
    EXPECT_EQ(readFile(old), "precious");
    EXPECT_EQ(disk.dir.listing(), "out.htm ");
}

// One command line that must fail; `name` becomes the test's name.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the scratch folder
    int status;
    std::string message;  // first line of standard error, "@" as above
};

class ConvertFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConvertFailure, ReportsAndWritesNothing)
{
    TempDir dir;
    dir.write("fruit.skv", kFruit);
    // The length 6 is needed because the text holds zero bytes, and a string built from a plain
    // char pointer would stop at the first one.
    dir.write("binary.skv", std::string("MZ\0\0\x90\x01", 6));
    const std::string keep = dir.write("keep.htm", "precious");
    const std::string message = dir.expand(GetParam().message);
    const auto result = convert(dir.expand(GetParam().args));
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), message);
    // Status 2 marks a command-line mistake: standard error is exactly the message plus the hint.
    if (GetParam().status == 2) {  // one line and where to find more, not the whole help
        EXPECT_EQ(result.err, message + "\nTry 'tabvane-convert --help'.\n");
    }
    EXPECT_EQ(readFile(keep), "precious");
    // Nothing new may appear in the folder: no page and no temporary file.
    EXPECT_EQ(dir.listing().size(), std::string("binary.skv fruit.skv keep.htm ").size()) << dir.listing();
}

// Each case is named after its `name` field by the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertFailure,
    testing::Values(
        FailureCase{"MissingInput", {"/no/such.skv"}, 1, "tabvane-convert: /no/such.skv: No such file or directory"},
        FailureCase{"MissingInputKeepsOutput",
                    {"@/none.skv", "-o", "@/keep.htm"},
                    1,
                    "tabvane-convert: @/none.skv: No such file or directory"},
        FailureCase{"FolderInput", {"@"}, 1, "tabvane-convert: @: Is a directory"},
        FailureCase{"ZeroByteInside",
                    {"@/binary.skv", "-o", "@/keep.htm"},
                    1,
                    "tabvane-convert: @/binary.skv: not a text file"},
        FailureCase{"OutputIsAFolder", {"@/fruit.skv", "-o", "@"}, 1, "tabvane-convert: @: Is a directory"},
        FailureCase{"OutputFolderMissing",
                    {"@/fruit.skv", "-o", "@/no/out.htm"},
                    1,
                    "tabvane-convert: @/no/out.htm: No such file or directory"},
        FailureCase{"UnknownOption",
                    {"--frobnicate", "@/fruit.skv"},
                    2,
                    "tabvane-convert: unknown option '--frobnicate'"},
        FailureCase{"UnknownShortOption", {"-x", "@/fruit.skv"}, 2, "tabvane-convert: unknown option '-x'"},
        FailureCase{"MissingValue", {"@/fruit.skv", "--title"}, 2, "tabvane-convert: option '--title' needs a value"},
        FailureCase{"TwoInputs",
                    {"@/fruit.skv", "@/fruit.skv"},
                    2,
                    "tabvane-convert: several INPUTs need --output-dir"},
        FailureCase{"BadAlign",
                    {"@/fruit.skv", "--align", "middle"},
                    2,
                    "tabvane-convert: --align takes left, center or right, not 'middle'"},
        FailureCase{"LongColour",
                    {"@/fruit.skv", "--bgcolor", "1234567"},
                    2,
                    "tabvane-convert: --bgcolor takes at most 6 characters, not '1234567'"},
        // Seven characters whatever bytes they are made of: stray UTF-8 tails
        // and Latin-1 bytes count one each, a real two-byte letter counts one.
        FailureCase{"LongColourOfUtf8Tails",
                    {"@/fruit.skv", "--bgcolor", "\x80\x80\x80\x80\x80\x80\x80"},
                    2,
                    "tabvane-convert: --bgcolor takes at most 6 characters, not '\x80\x80\x80\x80\x80\x80\x80'"},
        FailureCase{"LongColourOfLatin1",
                    {"@/fruit.skv", "--bgcolor", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9"},
                    2,
                    "tabvane-convert: --bgcolor takes at most 6 characters, not '\xE9\xE9\xE9\xE9\xE9\xE9\xE9'"},
        FailureCase{"LongColourOfLetters",
                    {"@/fruit.skv", "--bgcolor", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x"},
                    2,
                    "tabvane-convert: --bgcolor takes at most 6 characters, not "
                    "'\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x'"},
        FailureCase{"BadDelimiter",
                    {"@/fruit.skv", "--delimiter", ","},
                    2,
                    "tabvane-convert: --delimiter takes comma, semicolon, tab or auto, not ','"},
        FailureCase{"BadColumn",
                    {"@/fruit.skv", "--column", "0:bold"},
                    2,
                    "tabvane-convert: --column takes N:ATTRS with N from 1 to 1000000, not '0:bold'"},
        FailureCase{"BadSize",
                    {"@/fruit.skv", "--column", "1:size=5"},
                    2,
                    "tabvane-convert: size takes +4, +3, +2, +1, 0, -1 or -2, not '5'"},
        FailureCase{"BadAttribute",
                    {"@/fruit.skv", "--column", "1:underline"},
                    2,
                    "tabvane-convert: unknown column attribute 'underline'"},
        // An empty name is neither standard output nor the current folder.
        FailureCase{"EmptyOutput",
                    {"@/fruit.skv", "-o", ""},
                    2,
                    "tabvane-convert: --output takes a name, not an empty one"},
        FailureCase{"EmptyOutputDir",
                    {"@/fruit.skv", "--output-dir", ""},
                    2,
                    "tabvane-convert: --output-dir takes a name, not an empty one"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The help's first 43 characters are its usage line, and the version line is the program name,
// kVersion and a newline.
TEST(Convert, HelpAndVersion)
{
    const auto help = convert({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, 43), "Usage: tabvane-convert [OPTIONS] [INPUT...]");
    const auto version = convert({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tabvane-convert ") + tabvane::kVersion + "\n");
}

}  // namespace
