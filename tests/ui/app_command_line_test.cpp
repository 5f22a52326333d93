// The window's command line: a bad one is refused in one line with exit 2,
// and answers that cannot be written fail, as the converter's do.
#include "run_program.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    std::string stdoutTo;  // empty: captured
    int status;
    std::string err;  // how standard error ends
};

class AppCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(AppCommandLine, AnswersWithItsStatus)
{
    const auto result = runProgram(TABVANE_APP, GetParam().args, {.stdoutTo = GetParam().stdoutTo});
    EXPECT_EQ(result.status, GetParam().status);
    // Qt may say something of its own first (no XDG_RUNTIME_DIR, say).
    EXPECT_TRUE(result.err.ends_with(GetParam().err)) << result.err;
    EXPECT_EQ(result.err.find("Usage:"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppCommandLine,
    testing::Values(CommandLineCase{"UnknownOption",
                                    {"--frobnicate"},
                                    "",
                                    2,
                                    "tabvane: unknown option '--frobnicate'\nTry 'tabvane --help'.\n"},
                    CommandLineCase{"UnknownShortOption",
                                    {"-x", "a.csv"},
                                    "",
                                    2,
                                    "tabvane: unknown option '-x'\nTry 'tabvane --help'.\n"},
                    CommandLineCase{"TwoFiles",
                                    {"a.csv", "b.csv"},
                                    "",
                                    2,
                                    "tabvane: only one FILE is taken\nTry 'tabvane --help'.\n"},
                    CommandLineCase{"HelpIntoAFullDisk",
                                    {"--help"},
                                    ">/dev/full",
                                    1,
                                    "tabvane: standard output: No space left on device\n"},
                    CommandLineCase{"VersionIntoAFullDisk",
                                    {"--version"},
                                    ">/dev/full",
                                    1,
                                    "tabvane: standard output: No space left on device\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string outStart;  // how standard output starts
    std::string err;  // all of standard error
};

class WithoutDisplay : public testing::TestWithParam<NoDisplayCase> {};

// From a console with no display: the command line is still read and
// answered, and the window itself says in one line why it cannot start.
TEST_P(WithoutDisplay, AnswersOrSaysWhy)
{
    const auto result =
        runProgram(TABVANE_APP, GetParam().args, {.launcher = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="});
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_EQ(result.err, GetParam().err);
}

const std::string kNoDisplay =
    "tabvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutDisplay,
    testing::Values(
        NoDisplayCase{"BadOption", {"--bogus"}, 2, "", "tabvane: unknown option '--bogus'\nTry 'tabvane --help'.\n"},
        NoDisplayCase{"BadOptionWithValue",
                      {"a.csv", "--bogus=1"},
                      2,
                      "",
                      "tabvane: unknown option '--bogus'\nTry 'tabvane --help'.\n"},
        NoDisplayCase{"BadShortOption", {"-x"}, 2, "", "tabvane: unknown option '-x'\nTry 'tabvane --help'.\n"},
        NoDisplayCase{"Help", {"--help"}, 0, "Usage: tabvane [FILE]\n", ""},
        NoDisplayCase{"ShortHelp", {"-h"}, 0, "Usage: tabvane [FILE]\n", ""},
        NoDisplayCase{"Version", {"--version"}, 0, "tabvane ", ""}, NoDisplayCase{"Window", {}, 1, "", kNoDisplay},
        NoDisplayCase{"WindowWithFile", {"a.csv"}, 1, "", kNoDisplay}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
