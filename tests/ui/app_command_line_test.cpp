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
                                    "tabvane: cannot write standard output: No space left on device\n"},
                    CommandLineCase{"VersionIntoAFullDisk",
                                    {"--version"},
                                    ">/dev/full",
                                    1,
                                    "tabvane: cannot write standard output: No space left on device\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
