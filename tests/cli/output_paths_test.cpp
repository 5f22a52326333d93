// Every kind of path a user can hand to -o: standard output under its
// names, links, files they may not change, and signals part-way.
#include "converter.h"
#include "io/atomic_file.h"
#include "plain_user.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace {

const std::string kFruit = "Name;Price\r\nPear;2,10;new\r\n";

// Builds count rows of three cells; 5000 of them make a page over the 128 KiB asserted below.
std::string manyRows(int count)
{
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::to_string(i) + ";pear;2,10\r\n";
    return rows;
}

bool isLink(const std::string& path)
{
    struct stat info {};
    // lstat does not follow a link, so this tests the path itself rather than its target.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

class StandardOutputName : public testing::TestWithParam<const char*> {};

TEST_P(StandardOutputName, AppendsAfterWhatTheLogHolds)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string log = dir.write("log.htm", "earlier run\n");
    // Standard output is opened for appending to the log, so naming standard output with -o must
    // write through the inherited descriptor and keep the earlier text in front.
    const auto result = convert({input, "-o", GetParam()}, {.stdoutTo = ">>" + shellQuoted(log)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(log), "earlier run\n" + convert({input}).out);
    // Comparing only lengths still catches a leftover temporary or any other extra file, which
    // would make the listing longer.
    EXPECT_EQ(dir.listing().size(), std::string("fruit.skv log.htm ").size()) << dir.listing();
}

TEST_P(StandardOutputName, ClosedStandardOutputFailsAndReplacesNothing)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const bool wasLink = isLink("/dev/stdout");
    // '>&-' closes descriptor 1 for the run, so any write to it fails with EBADF.
    const auto result = convert({input, "-o", GetParam()}, {.stdoutTo = ">&-"});
    EXPECT_EQ(result.status, 1);
    // '-' is reported as 'standard output', and every other name is reported as given.
    const std::string shown = GetParam() == std::string("-") ? "standard output" : GetParam();
    EXPECT_EQ(result.err, "tabvane-convert: " + shown + ": Bad file descriptor\n");
    // /dev/stdout must not be replaced by a file of the converter's own, whether or not it is a
    // link on this system.
    EXPECT_EQ(isLink("/dev/stdout"), wasLink);
    EXPECT_EQ(dir.listing(), "fruit.skv ");
}

INSTANTIATE_TEST_SUITE_P(Names, StandardOutputName,
                         testing::Values("-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"));

TEST(OutputPath, ALinkToAFileNotThereYetCreatesItAndStays)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    std::filesystem::create_directory(dir.root / "pages");
    // The target is relative to the link's folder, and nothing exists at pages/real.htm yet.
    std::filesystem::create_symlink("pages/real.htm", dir.root / "link.htm");  // relative, dangling
    std::filesystem::create_symlink("link.htm", dir.root / "chain.htm");
    // Writing through chain.htm follows both links and creates the final target, and neither link
    // is turned into a regular file.
    const auto result = convert({input, "-o", dir.path("chain.htm")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(isLink(dir.path("link.htm")));
    EXPECT_TRUE(isLink(dir.path("chain.htm")));
    EXPECT_EQ(readFile(dir.path("pages/real.htm")), convert({input}).out);
    EXPECT_EQ(dir.listing().size(), std::string("chain.htm fruit.skv link.htm pages ").size()) << dir.listing();
}

TEST(OutputPath, ALinkToWhatCannotBeCreatedFailsAndStays)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string link = dir.path("out.htm");
    std::filesystem::create_symlink("/proc/self/fd/9", link);
    // The prefix closes descriptor 9 in the shell before the converter starts, so the link points
    // at an fd entry that does not exist and resolving it fails with ENOENT.
    const auto result = convert({input, "-o", link}, {.prefix = "exec 9>&-;"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + link + ": No such file or directory\n");
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "/proc/self/fd/9");
    EXPECT_EQ(dir.listing().size(), std::string("fruit.skv out.htm ").size()) << dir.listing();
}

TEST(OutputPath, APipeWithoutReaderFailsAtOnce)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string pipe = dir.path("pipe.htm");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto result = convert({input, "-o", pipe});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + pipe + ": No such device or address\n");
    // The FIFO must still be a FIFO afterwards rather than a regular file put in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(OutputPath, AReplacedFileKeepsItsModeButNotSetId)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string output = dir.write("out.htm", "old");
    // 06754 is rwxr-xr-- plus the set-user-ID and set-group-ID bits; after the replacement the
    // permission bits remain and both set-ID bits are gone, leaving 0754.
    ASSERT_EQ(::chmod(output.c_str(), 06754), 0);
    ASSERT_EQ(convert({input, "-o", output}).status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(output.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0754u);
    EXPECT_EQ(readFile(output), convert({input}).out);
}

TEST(OutputPath, AReadOnlyFileIsRefusedToAPlainUser)
{
    const PlainUser user;
    if (!user.available())
        GTEST_SKIP() << user.reason;
    if (!user.canRun(TABVANE_CONVERT))
        GTEST_SKIP() << "the plain user cannot reach " << TABVANE_CONVERT;
    TempDir dir;
    // The plain user owns the folder and may write in it, so a rename could replace the file; the
    // read-only mode must still be honoured and the old contents kept.
    user.own(dir.root);
    ASSERT_EQ(::chmod(dir.root.c_str(), 0755), 0);
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string output = dir.write("keep.htm", "precious");
    user.own(output);
    ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
    const auto result = convert({input, "-o", output}, {.launcher = user.launcher});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + output + ": Permission denied\n");
    EXPECT_EQ(readFile(output), "precious");
    EXPECT_EQ(dir.listing().size(), std::string("fruit.skv keep.htm ").size()) << dir.listing();
}

TEST(OutputPath, ANonBlockingStandardOutputIsWaitedFor)
{
    TempDir dir;
    const std::string input = dir.write("rows.skv", manyRows(5000));  // far more than a pipe holds
    const std::string expected = convert({input}).out;
    // More than 128 KiB is more than a default Linux pipe holds, so the writer must run into a
    // full pipe.
    ASSERT_GT(expected.size(), 1u << 17);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Only the write end is non-blocking, so the converter's writes return EAGAIN while the pipe
    // is full, while the test's own reads block as usual.
    ASSERT_EQ(::fcntl(pipe[1], F_SETFL, O_NONBLOCK), 0);
    const pid_t child = ::fork();
    // The child puts the pipe on standard output and runs the converter directly, with no shell;
    // exit 127 marks a failed exec.
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::execl(TABVANE_CONVERT, TABVANE_CONVERT, input.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the pipe fill up
    std::string received;
    char buffer[65536];
    // Reads until end of file, which comes once the converter exits and the last write end is
    // closed.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Success means the converter waited on the full pipe instead of failing on EAGAIN, and that
    // no byte was lost or repeated.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(received, expected);
}

TEST(OutputPath, AFileSizeLimitLeavesTheFolderAsItWas)
{
    TempDir dir;
    const std::string input = dir.write("rows.skv", manyRows(5000));
    const std::string output = dir.write("out.htm", "precious");
    // The shell's ulimit caps file size far below the page, so a write past the cap raises
    // SIGXFSZ, and the shell reports death by that signal as 128 plus its number.
    const auto result = convert({input, "-o", output}, {.prefix = "ulimit -f 16;"});
    EXPECT_EQ(result.status, 128 + SIGXFSZ);
    // Nothing partial reaches the named output, and no temporary file is left beside it.
    EXPECT_EQ(readFile(output), "precious");
    EXPECT_EQ(dir.listing().size(), std::string("out.htm rows.skv ").size()) << dir.listing();
}

// A signal in the middle of the write, for both kinds of temporary file.
struct SignalCase {
    const char* name;
    int signal;
    tabvane::io::AtomicFile::Temporary temporary;
};

class SignalPartWay : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalPartWay, LeavesNoTemporaryFileAndTheOldFileIntact)
{
    TempDir dir;
    const std::string output = dir.write("out.htm", "precious");
    const pid_t child = ::fork();
    // The child writes four blocks of 4096 bytes through AtomicFile without committing and then
    // ends by the signal; the parent checks what is left on disk.
    if (child == 0) {
        tabvane::io::AtomicFile file(output, GetParam().temporary);
        const std::string block(4096, 'x');
        if (GetParam().signal == SIGXFSZ) {
            // 8192 bytes lets two blocks through, and the third write passes the limit and draws
            // SIGXFSZ.
            const rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (int i = 0; i < 4; ++i)
            (void)!::write(file.fd(), block.data(), block.size());
        ::raise(GetParam().signal);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must end by the signal itself, not by _exit(0), so the file was never committed.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal) << status;
    // Whichever kind of temporary was used, nothing is left beside out.htm and its old contents
    // stand.
    EXPECT_EQ(dir.listing(), "out.htm ");
    EXPECT_EQ(readFile(output), "precious");
}

using Temporary = tabvane::io::AtomicFile::Temporary;
INSTANTIATE_TEST_SUITE_P(Signals, SignalPartWay,
                         testing::Values(SignalCase{"InterruptUnnamed", SIGINT, Temporary::Unnamed},
                                         SignalCase{"InterruptNamed", SIGINT, Temporary::Named},
                                         SignalCase{"TerminateNamed", SIGTERM, Temporary::Named},
                                         SignalCase{"HangUpNamed", SIGHUP, Temporary::Named},
                                         SignalCase{"FileSizeUnnamed", SIGXFSZ, Temporary::Unnamed},
                                         SignalCase{"FileSizeNamed", SIGXFSZ, Temporary::Named}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(AtomicFile, NamedTemporaryCommitsLikeTheUnnamedOne)
{
    TempDir dir;
    const std::string output = dir.write("out.htm", "old");
    {
        tabvane::io::AtomicFile file(output, Temporary::Named);
        ASSERT_EQ(::write(file.fd(), "new", 3), 3);
        // Before the commit the named temporary sits beside the target as a hidden dot file, so
        // the listing holds a second entry of that length.
        EXPECT_EQ(dir.listing().size(), std::string("out.htm .tabvane-123456789012 ").size());
        file.commit();
    }
    // After the commit and the end of the scope, out.htm holds the new bytes and the temporary is
    // gone.
    EXPECT_EQ(readFile(output), "new");
    EXPECT_EQ(dir.listing(), "out.htm ");
}

}  // namespace
