// Every name of a descriptor the converter was handed, given to -o: the page
// goes through that descriptor, in place, whatever it is open on.
#include "fifo_reader.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <tuple>

namespace {

const std::string kFruit = "Name;Price\r\nPear;2,10;new\r\n";

// How -o names the descriptor. `fd` is the descriptor it names; `spelling`
// is expanded by the shell that becomes the converter ($$ is its process),
// after `plant` ran there (in the scratch folder, as the current folder).
struct Spelling {
    const char* name;
    int fd;
    const char* spelling;
    const char* plant = "";
};

// What the descriptor is open on.
enum class Kind { AppendFile, Pipe, Socket, DeletedFile };

// A pipe or a stream socket whose writing end the converter inherits; what
// comes out of the other end is collected in a thread.
class Stream {
public:
    explicit Stream(Kind kind)
    {
        int ends[2];
        if (kind == Kind::Pipe)
            (void)::pipe2(ends, O_CLOEXEC);
        else
            (void)::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        reading = ends[0];
        writing = ends[1];
        ::fcntl(writing, F_SETFD, 0);  // handed on to the shell and the converter
        reader = std::thread([this] {
            char buffer[65536];
            for (ssize_t got; (got = ::read(reading, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(got));
        });
    }
    ~Stream()
    {
        close();
        ::close(reading);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int writingEnd() const { return writing; }

    // Everything that came through, once the converter is gone.
    std::string received()
    {
        close();
        return bytes;
    }

private:
    void close()
    {
        if (writing >= 0)
            ::close(writing);
        writing = -1;
        if (reader.joinable())
            reader.join();
    }

    int reading = -1;
    int writing = -1;
    std::string bytes;
    std::thread reader;
};

const Spelling kSpellings[] = {
    {"DevStderr", 2, "/dev/stderr"},
    {"DevStdoutExtraSlash", 1, "/dev//stdout"},
    {"DevFd", 5, "/dev/fd/5"},
    {"DevFdSlashes", 5, "//dev///fd//5"},
    {"ProcSelf", 5, "/proc/self/fd/5"},
    {"ProcThreadSelf", 5, "/proc/thread-self/fd/5"},
    {"ProcOwnPid", 5, "/proc/$$/fd/5"},
    {"ProcOwnTask", 5, "/proc/$$/task/$$/fd/5"},
    {"LinkToDevStdout", 1, "out.htm", "ln -s /dev/stdout out.htm"},
    {"RelativeLinkChain", 5, "chain.htm", "ln -s /proc/$$/fd out.d && ln -s out.d/5 chain.htm"},
};

class DescriptorName : public testing::TestWithParam<std::tuple<Spelling, Kind>> {};

TEST_P(DescriptorName, IsWrittenThroughTheDescriptor)
{
    const auto& [spelling, kind] = GetParam();
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string page = runProgram(TABVANE_CONVERT, {input}).out;
    ASSERT_FALSE(page.empty());
    const std::string target = dir.path("target");
    const std::string fd = std::to_string(spelling.fd);
    std::string open;
    std::unique_ptr<Stream> stream;
    switch (kind) {
    case Kind::AppendFile:
        dir.write("target", "KEEP\n");
        open = "exec " + fd + ">>" + shellQuoted(target) + ";";
        break;
    case Kind::Pipe:
    case Kind::Socket:
        stream = std::make_unique<Stream>(kind);
        open = "exec " + fd + ">&" + std::to_string(stream->writingEnd()) + ";";
        break;
    case Kind::DeletedFile:
        // A second name keeps the file to look at; the one it was opened
        // by is gone.
        dir.write("target", "KEEP\n");
        std::filesystem::create_hard_link(target, dir.path("kept"));
        open = "exec " + fd + ">>" + shellQuoted(target) + "; rm " + shellQuoted(target) + ";";
        break;
    }
    // The shell that opens the descriptor becomes the converter.
    const std::string script = "cd " + shellQuoted(dir.root.string()) + " && " + spelling.plant +
                               (*spelling.plant ? " && " : "") + open + " exec \"$0\" \"$@\" -o \"" +
                               spelling.spelling + "\"";
    const auto result = runProgram(TABVANE_CONVERT, {input}, {.launcher = "sh -c " + shellQuoted(script)});
    EXPECT_EQ(result.status, 0) << result.err;
    switch (kind) {
    case Kind::AppendFile:
        EXPECT_EQ(readFile(target), "KEEP\n" + page);
        break;
    case Kind::Pipe:
    case Kind::Socket:
        EXPECT_EQ(stream->received(), page);
        break;
    case Kind::DeletedFile:
        EXPECT_EQ(readFile(dir.path("kept")), "KEEP\n" + page);
        EXPECT_FALSE(std::filesystem::exists(target)) << "the deleted name was made again";
        break;
    }
    // Nothing else appeared beside the file: no page by another name, no
    // temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(dir.root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "fruit.skv" || name == "target" || name == "kept" || name == "out.htm" || name == "out.d" ||
                    name == "chain.htm")
            << name;
    }
}

std::string caseName(const testing::TestParamInfo<std::tuple<Spelling, Kind>>& info)
{
    static const char* const kKinds[] = {"AppendFile", "Pipe", "Socket", "DeletedFile"};
    return std::string(std::get<0>(info.param).name) + "_" + kKinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Spellings, DescriptorName,
                         testing::Combine(testing::ValuesIn(kSpellings),
                                          testing::Values(Kind::AppendFile, Kind::Pipe, Kind::Socket,
                                                          Kind::DeletedFile)),
                         caseName);

TEST(DescriptorName, AnotherNameOfTheSameFileIsReplacedAsAFile)
{
    // The log the converter writes its errors to is still an ordinary file
    // under its own name: replaced whole, not appended to.
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string log = dir.write("log.htm", "KEEP\n");
    const auto result =
        runProgram(TABVANE_CONVERT, {input, "-o", log}, {.prefix = "exec 5>>" + shellQuoted(log) + ";"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(log), runProgram(TABVANE_CONVERT, {input}).out);
}

TEST(DescriptorName, AClosedDescriptorIsRefused)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const auto result = runProgram(TABVANE_CONVERT, {input, "-o", "/dev/fd/7"}, {.prefix = "exec 7>&-;"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: /dev/fd/7: No such file or directory\n");
}

TEST(DescriptorName, ANamedPipeIsWrittenAsAStream)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    const auto result =
        runProgram(TABVANE_CONVERT, {input, "-o", "/dev/fd/5"}, {.prefix = "exec 5>" + shellQuoted(fifo) + ";"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(reader.received(), runProgram(TABVANE_CONVERT, {input}).out);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(DescriptorName, ADescriptorOpenForReadingIsNotReplaced)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    const std::string kept = dir.write("kept.htm", "KEEP\n");
    const auto result =
        runProgram(TABVANE_CONVERT, {input, "-o", "/proc/self/fd/6"}, {.prefix = "exec 6<" + shellQuoted(kept) + ";"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: /proc/self/fd/6: Bad file descriptor\n");
    EXPECT_EQ(readFile(kept), "KEEP\n");
    EXPECT_EQ(dir.listing(), "fruit.skv kept.htm ");
}

}  // namespace
