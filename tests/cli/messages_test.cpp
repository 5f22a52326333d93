// Every failure of the converter names its input and says why, in the
// system's words; a bad command line says what is wrong in one line.
#include "converter.h"
#include "plain_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A scratch folder with a table, a folder, a FIFO and a link that points at
// itself; "@" in arguments and messages stands for its path.
class Scratch {
public:
    Scratch()
    {
        dir.write("fruit.skv", "Name;Price\r\nPear;2,10\r\n");
        std::filesystem::create_directory(dir.root / "folder");
        ::mkfifo(dir.path("fifo.csv").c_str(), 0600);
        std::filesystem::create_symlink("loop.csv", dir.root / "loop.csv");
    }
    std::string expand(const std::string& text) const { return dir.expand(text); }
    std::vector<std::string> expand(const std::vector<std::string>& args) const { return dir.expand(args); }

    TempDir dir;
};

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // all of standard error, "@" for the scratch folder
};

class FailureMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessage, NamesTheInputAndTheReason)
{
    const Scratch scratch;
    const auto result = convert(scratch.expand(GetParam().args));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, scratch.expand(GetParam().message));
}

const std::string kLongName(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Errnos, FailureMessage,
    testing::Values(
        MessageCase{"InputMissing",
                    {"@/sales.csv"},
                    "tabvane-convert: @/sales.csv: Cannot open file @/sales.csv: No such file or directory\n"},
        MessageCase{"InputIsAFolder",
                    {"@/folder"},
                    "tabvane-convert: @/folder: Cannot open file @/folder: Is a directory\n"},
        MessageCase{"InputUnderAFile",
                    {"@/fruit.skv/x.csv"},
                    "tabvane-convert: @/fruit.skv/x.csv: Cannot open file @/fruit.skv/x.csv: Not a directory\n"},
        MessageCase{"InputLinkLoop",
                    {"@/loop.csv"},
                    "tabvane-convert: @/loop.csv: Cannot open file @/loop.csv: Too many levels of symbolic links\n"},
        MessageCase{"InputNameTooLong",
                    {"@/" + kLongName},
                    "tabvane-convert: @/" + kLongName + ": Cannot open file @/" + kLongName + ": File name too long\n"},
        MessageCase{"InputIsADevice",
                    {"/dev/zero"},
                    "tabvane-convert: /dev/zero: Cannot open file /dev/zero: not a regular file\n"},
        MessageCase{"OutputIsAFolder",
                    {"@/fruit.skv", "-o", "@/folder"},
                    "tabvane-convert: @/fruit.skv: Cannot create file @/folder: Is a directory\n"},
        MessageCase{"OutputFolderMissing",
                    {"@/fruit.skv", "-o", "@/none/x.htm"},
                    "tabvane-convert: @/fruit.skv: Cannot create file @/none/x.htm: No such file or directory\n"},
        MessageCase{"OutputUnderAFile",
                    {"@/fruit.skv", "-o", "@/fruit.skv/x.htm"},
                    "tabvane-convert: @/fruit.skv: Cannot create file @/fruit.skv/x.htm: Not a directory\n"},
        MessageCase{"OutputLinkLoop",
                    {"@/fruit.skv", "-o", "@/loop.csv"},
                    "tabvane-convert: @/fruit.skv: Cannot create file @/loop.csv: Too many levels of symbolic "
                    "links\n"},
        MessageCase{"OutputPipeWithoutReader",
                    {"@/fruit.skv", "-o", "@/fifo.csv"},
                    "tabvane-convert: @/fruit.skv: Cannot create file @/fifo.csv: No such device or address\n"},
        // In a batch each failing input is named, and the others are written.
        MessageCase{"BatchNamesEachInput",
                    {"@/fruit.skv", "@/folder", "@/sales.csv", "--output-dir", "@/folder", "-j1"},
                    "tabvane-convert: @/folder: Cannot open file @/folder: Is a directory\n"
                    "tabvane-convert: @/sales.csv: Cannot open file @/sales.csv: No such file or directory\n"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST(FailureMessage, FullStandardOutputSaysSo)
{
    const Scratch scratch;
    const auto result = convert({scratch.dir.path("fruit.skv")}, {.stdoutTo = ">/dev/full"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + scratch.dir.path("fruit.skv") +
                              ": cannot write standard output: No space left on device\n");
}

// Root reads and writes everything: these run as a plain user.
TEST(FailureMessage, PermissionDeniedToAPlainUser)
{
    const PlainUser user;
    if (!user.available())
        GTEST_SKIP() << user.reason;
    if (!user.canRun(TABVANE_CONVERT))
        GTEST_SKIP() << "the plain user cannot reach " << TABVANE_CONVERT;
    const Scratch scratch;
    ASSERT_EQ(::chmod(scratch.dir.root.c_str(), 0755), 0);
    const std::string secret = scratch.dir.write("secret.csv", "a,b\n");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const auto unreadable = convert({secret}, {.launcher = user.launcher});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "tabvane-convert: " + secret + ": Cannot open file " + secret + ": Permission denied\n");

    const std::string fruit = scratch.dir.path("fruit.skv");
    ASSERT_EQ(::chmod(fruit.c_str(), 0644), 0);
    const std::string page = scratch.dir.path("fruit.htm");  // in a folder only root may write
    const auto unwritable = convert({fruit, "-o", page}, {.launcher = user.launcher});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "tabvane-convert: " + fruit + ": Cannot create file " + page + ": Permission denied\n");
}

struct UsageLineCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class UsageLine : public testing::TestWithParam<UsageLineCase> {};

TEST_P(UsageLine, IsOneLineAndWhereToLook)
{
    const Scratch scratch;
    const auto result = convert(scratch.expand(GetParam().args));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "tabvane-convert: " + scratch.expand(GetParam().message) + "\nTry 'tabvane-convert --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageLine,
    testing::Values(
        UsageLineCase{"UnknownOption", {"--frobnicate", "@/fruit.skv"}, "unknown option '--frobnicate'"},
        UsageLineCase{"MissingValue", {"@/fruit.skv", "-o"}, "option '-o' needs a value"},
        UsageLineCase{"BadValue", {"@/fruit.skv", "--align", "up"}, "--align takes left, center or right, not 'up'"}),
    [](const testing::TestParamInfo<UsageLineCase>& info) { return info.param.name; });

// --help and --version that cannot be written are failures, as in any other
// program of the shell.
TEST(UsageLine, HelpAndVersionIntoAFullDisk)
{
    for (const char* option : {"--help", "--version"}) {
        const auto result = convert({option}, {.stdoutTo = ">/dev/full"});
        EXPECT_EQ(result.status, 1) << option;
        EXPECT_EQ(result.err, "tabvane-convert: cannot write standard output: No space left on device\n") << option;
    }
}

}  // namespace
