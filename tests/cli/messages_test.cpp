// Every failure of the converter names the file it is about once and says
// why, in the system's words; a bad command line says what is wrong in one line.
#include "converter.h"
#include "plain_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A scratch folder with a table, a folder, a FIFO and a link that points at
// itself; "@" in arguments and messages stands for its path.
class Scratch {
public:
    // Builds the fixtures the cases rely on: a well-formed semicolon table, a CSV whose quote is
    // never closed for the warning cases, a folder, a FIFO that no one reads, and loop.csv, a link
    // to itself, so any open through it fails with a link loop.
    Scratch()
    {
        dir.write("fruit.skv", "Name;Price\r\nPear;2,10\r\n");
        dir.write("open.csv", "Name,Note\r\nPear,\"never closed\r\n");
        std::filesystem::create_directory(dir.root / "folder");
        ::mkfifo(dir.path("fifo.csv").c_str(), 0600);
        std::filesystem::create_symlink("loop.csv", dir.root / "loop.csv");
    }
    std::string expand(const std::string& text) const { return dir.expand(text); }
    std::vector<std::string> expand(const std::vector<std::string>& args) const { return dir.expand(args); }

    TempDir dir;
};

// The name becomes the test's suffix through the lambda given to INSTANTIATE_TEST_SUITE_P, and
// both args and message have '@' expanded before use.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // all of standard error, "@" for the scratch folder
};

class FailureMessage : public testing::TestWithParam<MessageCase> {};

// Runtime failures exit with 1 and write nothing to standard output; standard error must match
// exactly, so a second line or a file named twice fails the case.
TEST_P(FailureMessage, NamesTheInputAndTheReason)
{
    const Scratch scratch;
    const auto result = convert(scratch.expand(GetParam().args));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, scratch.expand(GetParam().message));
}

// 300 characters is longer than the 255-byte file-name limit of common Linux file systems, so any
// open of it gives ENAMETOOLONG.
const std::string kLongName(300, 'x');

// Each expected text is the system's strerror wording for the errno that the path provokes, except
// InputIsADevice, which carries the converter's own wording because a character device is not a
// regular file. ENXIO is the error POSIX defines for a non-blocking write-only open of a FIFO with
// no reader, and the case expects that at once rather than a wait. In the batch case fruit.skv is
// converted into the folder while the other two inputs each get one line, in input order under
// -j1.
INSTANTIATE_TEST_SUITE_P(
    Errnos, FailureMessage,
    testing::Values(
        MessageCase{"InputMissing", {"@/sales.csv"}, "tabvane-convert: @/sales.csv: No such file or directory\n"},
        MessageCase{"InputIsAFolder", {"@/folder"}, "tabvane-convert: @/folder: Is a directory\n"},
        MessageCase{"InputUnderAFile", {"@/fruit.skv/x.csv"}, "tabvane-convert: @/fruit.skv/x.csv: Not a directory\n"},
        MessageCase{"InputLinkLoop",
                    {"@/loop.csv"},
                    "tabvane-convert: @/loop.csv: Too many levels of symbolic links\n"},
        MessageCase{"InputNameTooLong",
                    {"@/" + kLongName},
                    "tabvane-convert: @/" + kLongName + ": File name too long\n"},
        MessageCase{"InputIsADevice", {"/dev/zero"}, "tabvane-convert: /dev/zero: not a regular file\n"},
        MessageCase{"OutputIsAFolder",
                    {"@/fruit.skv", "-o", "@/folder"},
                    "tabvane-convert: @/folder: Is a directory\n"},
        MessageCase{"OutputFolderMissing",
                    {"@/fruit.skv", "-o", "@/none/x.htm"},
                    "tabvane-convert: @/none/x.htm: No such file or directory\n"},
        MessageCase{"OutputUnderAFile",
                    {"@/fruit.skv", "-o", "@/fruit.skv/x.htm"},
                    "tabvane-convert: @/fruit.skv/x.htm: Not a directory\n"},
        MessageCase{"OutputLinkLoop",
                    {"@/fruit.skv", "-o", "@/loop.csv"},
                    "tabvane-convert: @/loop.csv: Too many levels of symbolic "
                    "links\n"},
        MessageCase{"OutputPipeWithoutReader",
                    {"@/fruit.skv", "-o", "@/fifo.csv"},
                    "tabvane-convert: @/fifo.csv: No such device or address\n"},
        // In a batch each failing input is named, and the others are written.
        MessageCase{"BatchNamesEachInput",
                    {"@/fruit.skv", "@/folder", "@/sales.csv", "--output-dir", "@/folder", "-j1"},
                    "tabvane-convert: @/folder: Is a directory\n"
                    "tabvane-convert: @/sales.csv: No such file or directory\n"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// Writes to /dev/full fail with ENOSPC; the stream is named 'standard output' rather than by a
// path, and the run exits 1 even though the input read fine.
TEST(FailureMessage, FullStandardOutputSaysSo)
{
    const Scratch scratch;
    const auto result = convert({scratch.dir.path("fruit.skv")}, {.stdoutTo = ">/dev/full"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: standard output: No space left on device\n");
}

// Root reads and writes everything: these run as a plain user.
TEST(FailureMessage, PermissionDeniedToAPlainUser)
{
    // Skips rather than fails when no unprivileged account is set up or it cannot execute the
    // converter binary, since root would read and write past every mode bit.
    const PlainUser user;
    if (!user.available())
        GTEST_SKIP() << user.reason;
    if (!user.canRun(TABVANE_CONVERT))
        GTEST_SKIP() << "the plain user cannot reach " << TABVANE_CONVERT;
    const Scratch scratch;
    // 0755 lets the plain user look up files in the scratch folder but not create any; the folder
    // belongs to the account running the test.
    ASSERT_EQ(::chmod(scratch.dir.root.c_str(), 0755), 0);
    const std::string secret = scratch.dir.write("secret.csv", "a,b\n");
    // 0600 leaves the file readable only by its owner, the account running the test, so the plain
    // user's open gets EACCES.
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const auto unreadable = convert({secret}, {.launcher = user.launcher});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "tabvane-convert: " + secret + ": Permission denied\n");

    const std::string fruit = scratch.dir.path("fruit.skv");
    // 0644 makes the input readable to the plain user, so the only failure left is creating
    // fruit.htm in a folder it may not write.
    ASSERT_EQ(::chmod(fruit.c_str(), 0644), 0);
    const std::string page = scratch.dir.path("fruit.htm");  // in a folder only root may write
    const auto unwritable = convert({fruit, "-o", page}, {.launcher = user.launcher});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "tabvane-convert: " + page + ": Permission denied\n");
}

struct UsageLineCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class UsageLine : public testing::TestWithParam<UsageLineCase> {};

// Usage errors exit with 2, print one line naming the problem, and then print the fixed hint line
// pointing at --help.
TEST_P(UsageLine, IsOneLineAndWhereToLook)
{
    const Scratch scratch;
    const auto result = convert(scratch.expand(GetParam().args));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "tabvane-convert: " + scratch.expand(GetParam().message) + "\nTry 'tabvane-convert --help'.\n");
}

// A long option may be shortened to any unique prefix, and messages then use its full name
// (--output-d, --bord=). A prefix matching several options lists them all. An '=' value on an
// option that takes none is refused, and a control byte in an option is shown as a \x escape. A
// --look file that does not exist is a usage error with status 2 rather than a runtime failure,
// and its line still carries the errno text.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageLine,
    testing::Values(
        UsageLineCase{"UnknownOption", {"--frobnicate", "@/fruit.skv"}, "unknown option '--frobnicate'"},
        UsageLineCase{"MissingValue", {"@/fruit.skv", "-o"}, "option '-o' needs a value"},
        UsageLineCase{"BadValue", {"@/fruit.skv", "--align", "up"}, "--align takes left, center or right, not 'up'"},
        UsageLineCase{"UnknownWithValue", {"--frobnicate=1", "@/fruit.skv"}, "unknown option '--frobnicate'"},
        UsageLineCase{"UnknownShort", {"-x", "@/fruit.skv"}, "unknown option '-x'"},
        UsageLineCase{"ControlByteShownEscaped", {"-\x05", "@/fruit.skv"}, "unknown option '-\\x05'"},
        UsageLineCase{"LongMissingValue", {"@/fruit.skv", "--output"}, "option '--output' needs a value"},
        UsageLineCase{"AbbreviationMissingValue", {"@/fruit.skv", "--output-d"}, "option '--output-dir' needs a value"},
        UsageLineCase{"NoValueAllowed", {"--border=yes", "@/fruit.skv"}, "option '--border' doesn't allow an argument"},
        UsageLineCase{"AbbreviationNoValueAllowed",
                      {"--bord=", "@/fruit.skv"},
                      "option '--border' doesn't allow an argument"},
        UsageLineCase{"Ambiguous",
                      {"--outp", "x", "@/fruit.skv"},
                      "option '--outp' is ambiguous; possibilities: '--output' '--output-dir'"},
        UsageLineCase{"AmbiguousWithValue",
                      {"--out=x", "@/fruit.skv"},
                      "option '--out' is ambiguous; possibilities: '--output' '--output-dir'"},
        UsageLineCase{"MissingLook",
                      {"--look", "@/none.tvlook", "@/fruit.skv"},
                      "@/none.tvlook: No such file or directory"}),
    [](const testing::TestParamInfo<UsageLineCase>& info) { return info.param.name; });

struct QuietCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;  // all of standard error, "@" for the scratch folder
};

class Quiet : public testing::TestWithParam<QuietCase> {};

// -q hushes warnings, never an error.
TEST_P(Quiet, SilencesWarningsOnly)
{
    const Scratch scratch;
    const auto result = convert(scratch.expand(GetParam().args));
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.err, scratch.expand(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Quiet,
    testing::Values(QuietCase{"WarningSaid",
                              {"@/open.csv"},
                              0,
                              "tabvane-convert: @/open.csv: warning: the quote opened on line 2 is never closed; "
                              "its cell runs to the end of the input\n"},
                    QuietCase{"WarningHushed", {"-q", "@/open.csv"}, 0, ""},
                    QuietCase{"WarningHushedLong", {"@/open.csv", "--quiet"}, 0, ""},
                    QuietCase{"ErrorStillSaid",
                              {"-q", "@/open.csv", "@/sales.csv", "--output-dir", "@/folder", "-j1"},
                              1,
                              "tabvane-convert: @/sales.csv: No such file or directory\n"},
                    QuietCase{"UsageStillSaid",
                              {"--quiet", "--align", "up", "@/open.csv"},
                              2,
                              "tabvane-convert: --align takes left, center or right, not 'up'\n"
                              "Try 'tabvane-convert --help'.\n"}),
    [](const testing::TestParamInfo<QuietCase>& info) { return info.param.name; });

// --help and --version that cannot be written are failures, as in any other
// program of the shell.
TEST(UsageLine, HelpAndVersionIntoAFullDisk)
{
    // Both --help and --version must check their write to standard output; /dev/full turns it into
    // ENOSPC, so each must exit 1 with the same message.
    for (const char* option : {"--help", "--version"}) {
        const auto result = convert({option}, {.stdoutTo = ">/dev/full"});
        EXPECT_EQ(result.status, 1) << option;
        EXPECT_EQ(result.err, "tabvane-convert: standard output: No space left on device\n") << option;
    }
}

}  // namespace
