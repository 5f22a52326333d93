#include "base/errors.h"
#include "io/fd_sink.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

// A page of `size` bytes that shows where each byte belongs.
std::string pattern(std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i)
        text += std::to_string(i) + ';';
    text.resize(size);
    return text;
}

}  // namespace

struct SinkCase {
    const char* name;
    std::size_t size;
    std::size_t piece;  // how much each append hands over
};

class FdSinkWrites : public testing::TestWithParam<SinkCase> {};

// Whatever the sizes, the file gets the bytes in order, once: before the
// buffer is first full, across many fillings of it, and appends larger
// than the buffer.
TEST_P(FdSinkWrites, EveryByteInOrder)
{
    TempDir dir;
    const std::string page = pattern(GetParam().size);
    const std::string path = dir.path("page.htm");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        tabvane::io::FdSink sink(fd, false, 4096);
        for (std::size_t at = 0; at < page.size(); at += GetParam().piece)
            sink.append(std::string_view(page).substr(at, GetParam().piece));
        sink.finish();
    }
    ::close(fd);
    EXPECT_TRUE(readFile(path) == page);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FdSinkWrites,
                         testing::Values(SinkCase{"Empty", 0, 1}, SinkCase{"UnderABuffer", 4000, 7},
                                         SinkCase{"ExactlyABuffer", 4096, 64}, SinkCase{"ManyBuffers", 1'000'003, 61},
                                         SinkCase{"AppendsLargerThanABuffer", 300'000, 10'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed write stops the page: the append or the finish that wrote throws,
// with the reason.
TEST(FdSinkFailure, ReportsTheReasonOfAFailedWrite)
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full here";
    int reason = 0;
    try {
        tabvane::io::FdSink sink(fd, false, 4096);
        const std::string part(1000, 'x');
        for (int i = 0; i < 100; ++i)
            sink.append(part);
        sink.finish();
    } catch (const tabvane::WriteError& error) {
        reason = error.reason;
    }
    ::close(fd);
    EXPECT_EQ(reason, ENOSPC);
}
