/*
 * Tests Conversion, which loads a table's bytes with a dialect, counts the cells of its first
 * record and keeps column attributes across loads. The column-count cases take their dialect from
 * the file extension through dialectForPath. The failure cases first load a good three-column
 * table. They then check that a refused load throws the expected message and keeps the earlier
 * input, dialect and columns. Other tests cover reading pipes and /proc files whose size reads as
 * zero, the capacity limit, and finding the code page when text is loaded.
 */
#include "base/errors.h"
#include "conversion/conversion.h"
#include "records.h"
#include "records/dialect_rule.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tabvane {
using namespace std::string_literals;
namespace {

struct CountCase {
    // The name is also the file name, and its extension chooses the dialect.
    const char* name;
    std::string bytes;
    int columns;
};

class ColumnCount : public testing::TestWithParam<CountCase> {};

TEST_P(ColumnCount, CountsCellsOfTheFirstLine)
{
    TempDir dir;
    const std::string path = dir.write(GetParam().name, GetParam().bytes);
    Conversion conversion;
    conversion.load(path, dialectForPath(path));
    EXPECT_EQ(conversion.analyseColumns(), GetParam().columns);
}

// Puts the only delimiter 4500 bytes into a 5000-byte first line, so the expected count of 2 needs
// a scan that far. The following "next" line plays no part.
std::string longFirstLine()
{
    std::string line(5000, 'x');
    line[4500] = ';';
    return line + "\r\nnext";
}

// Traced cases: a.skv gives 2 from its first line and ignores the 3-cell second line. A trailing
// ";" adds an empty cell ("a;b;" gives 3), and ";;" gives 3. Empty text and a lone line end give
// 1. The .txt files split on tabs, so f.txt gives 1 and g.txt gives 3. Trailing zero bytes add
// nothing (h.skv gives 2). 199 semicolons give 200.
INSTANTIATE_TEST_SUITE_P(Files, ColumnCount,
                         testing::Values(CountCase{"a.skv", "Name;Price\r\nPear;2,10;new\r\n", 2},
                                         CountCase{"b.skv", "a;b;", 3}, CountCase{"c.skv", ";;", 3},
                                         CountCase{"d.skv", "", 1}, CountCase{"e.skv", "\r\n", 1},
                                         CountCase{"f.txt", "a;b;c", 1}, CountCase{"g.txt", "a\tb\tc\n1", 3},
                                         CountCase{"h.skv", "a;b\0\0"s, 2}, CountCase{"i.skv", longFirstLine(), 2},
                                         CountCase{"j.skv", std::string(199, ';'), 200}));

TEST(ColumnAnalysis, ResetsTheFoundColumnsAndKeepsTheRest)
{
    TempDir dir;
    Conversion state;
    // Attributes are set for column 3 before the load, beyond the two columns the load will find.
    state.columns().setAlign(3, AlignRight);
    state.columns().setBold(3, true);
    state.columns().setBold(1, true);
    state.columns().setAlign(1, AlignCenter);
    state.load(dir.write("two.skv", "a;b"), kSemicolon);
    state.analyseColumns();
    // Column 1's center alignment is reset to the default left, Arial and 4, while its bold set
    // before the load stays true.
    EXPECT_EQ(state.columns().column(1), (ColumnAttributes{AlignLeft, "Arial", 4, true, false}));
    EXPECT_EQ(state.columns().column(2), (ColumnAttributes{AlignLeft, "Arial", 4, false, false}));
    // Column 3 lies outside the found columns and is left exactly as set, with an empty font and
    // size 0.
    EXPECT_EQ(state.columns().column(3), (ColumnAttributes{AlignRight, "", 0, true, false}));
}

// Each failure leaves the input, its dialect and the columns as they were.
struct FailureCase {
    const char* name;
    // Creates the failing input in the test's directory and returns its path.
    std::string (*make)(const TempDir&);
    const char* message;  // %s stands for the path
};

class FailedLoad : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedLoad, ReportsAndChangesNothing)
{
    TempDir dir;
    // The OverCapacity case writes 65 bytes, one more than the 64 given here, and expects the
    // capacity refusal.
    Conversion state(64);
    state.load(dir.write("three.skv", "a;b;c\r\n1;2;3"), kSemicolon);
    state.analyseColumns();
    state.columns().setAlign(1, AlignRight);
    const std::string path = GetParam().make(dir);
    std::string expected = GetParam().message;
    if (const auto at = expected.find("%s"); at != std::string::npos)
        expected.replace(at, 2, path);
    try {
        // The failing load asks for kTab, so a dialect changed by a failed load would show below.
        state.load(path, kTab);
        FAIL() << "load did not fail";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), expected);
    }
    EXPECT_EQ(state.dialect(), kSemicolon);
    EXPECT_EQ(state.columns().column(1).align, AlignRight);
    // The old records are split with the old dialect: one that still reads them this way proves
    // the input was kept.
    EXPECT_EQ(recordsOf(state.input(), kSemicolon), (std::vector<std::string>{"a;b;c", "1;2;3"}));
}

// The Fifo and Device cases are refused as not regular files. A zero byte inside the text is
// refused, while trailing zeros pass in the count cases.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedLoad,
    testing::Values(
        FailureCase{"Missing", [](const TempDir& d) { return d.path("no-such.skv"); }, "Cannot open file %s"},
        FailureCase{"Folder", [](const TempDir& d) { return d.root.string(); }, "Cannot open file %s"},
        FailureCase{"Fifo",
                    [](const TempDir& d) {
                        const std::string p = d.path("pipe.skv");
                        ::mkfifo(p.c_str(), 0600);
                        return p;
                    },
                    "Cannot open file %s: not a regular file"},
        FailureCase{"Device", [](const TempDir&) { return std::string("/dev/zero"); },
                    "Cannot open file %s: not a regular file"},
        FailureCase{"ZeroInside", [](const TempDir& d) { return d.write("bin.skv", "a;b\0c;d"s); },
                    "Cannot open file %s: not a text file"},
        FailureCase{"OverCapacity", [](const TempDir& d) { return d.write("big.txt", std::string(65, 'x')); },
                    "Text exceeds memo capacity"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Files in /proc say their size is 0: the load reads to the end instead.
// A pipe by name: one whose writer is gone already ends at once, one
// whose writer opens it later is waited for, and a silent one is given up.
TEST(LoadFileOrPipe, ReadsAPipeByNameAndGivesUpOnASilentOne)
{
    // The writer end is closed before the load, so reading through the /proc/self/fd path meets
    // the end of the data at once and the hour's wait never applies.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "a;b\r\n1;2\r\n", 10), 10);
    ::close(ends[1]);
    Conversion state;
    state.loadFileOrPipe("/proc/self/fd/" + std::to_string(ends[0]), kSemicolon, std::chrono::hours(1));
    ::close(ends[0]);
    EXPECT_EQ(recordsOf(state.input(), kSemicolon), (std::vector<std::string>{"a;b", "1;2"}));

    TempDir dir;
    const std::string fifo = dir.path("pipe.skv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a fifo for writing blocks until a reader opens it, so this thread writes only once
    // the load below has opened its end.
    std::thread writer([&fifo] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);  // once the load has opened its end
        if (fd >= 0 && ::write(fd, "c;d\r\n", 5) >= 0)
            ::close(fd);
    });
    state.loadFileOrPipe(fifo, kSemicolon, std::chrono::hours(1));
    writer.join();
    EXPECT_EQ(recordsOf(state.input(), kSemicolon), std::vector<std::string>{"c;d"});

    try {
        // A zero wait with no writer gives up at once. The message states the wait in seconds.
        state.loadFileOrPipe(fifo, kSemicolon, std::chrono::milliseconds::zero());
        ADD_FAILURE() << "read";
    } catch (const OpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + fifo + ": nothing came through the pipe for 0 s");
    }
    // The refused load keeps the text of the previous pipe.
    EXPECT_EQ(recordsOf(state.input(), kSemicolon), std::vector<std::string>{"c;d"});
}

TEST(Load, ReadsAFileWhoseSizeReadsAsZero)
{
    struct stat info {};
    ASSERT_EQ(::stat("/proc/version", &info), 0);
    // The zero size is asserted first, so the test really covers a file whose size cannot be
    // trusted.
    ASSERT_EQ(info.st_size, 0);
    const std::string expected = readFile("/proc/version");
    ASSERT_FALSE(expected.empty());
    Conversion state;
    state.load("/proc/version", kTab);
    // The load reads to the end and does not stop at the reported size, so its first record is the
    // file's first line.
    EXPECT_EQ(recordsOf(state.input()), std::vector<std::string>{expected.substr(0, expected.find('\n'))});

    Conversion small(64);  // a size of 0 is no way around the capacity
    EXPECT_THROW(small.load("/proc/self/maps", kTab), CapacityError);
    // The refusal leaves the fresh Conversion's single empty record.
    EXPECT_EQ(recordsOf(small.input()), std::vector<std::string>{""});
}

TEST(Load, RefusesASparseFileOverOneGibibyteBeforeReadingIt)
{
    TempDir dir;
    const std::string path = dir.write("huge.txt", "");
    // Truncating an empty file to one byte past kTextCapacity makes a sparse file of that size.
    // The refusal must come from the size alone, before any read.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kTextCapacity) + 1), 0);
    Conversion state;
    EXPECT_THROW(state.load(path, kTab), CapacityError);
    EXPECT_EQ(recordsOf(state.input()), std::vector<std::string>{""});
}

// The code page is a fact of the input, found when it is loaded.
TEST(Load, FindsTheCodePageOfEightBitText)
{
    TempDir dir;
    Conversion state;
    state.load(dir.write("ru.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\t\xec\xe8\xf0, \xea\xe0\xea \xe4\xe5\xeb\xe0?\r\n"
                                   "\xd1\xef\xe0\xf1\xe8\xe1\xee\t\xf5\xee\xf0\xee\xf8\xee\r\n"),
               kTab);
    // The code page is a fact of the loaded input, known without any conversion step.
    EXPECT_EQ(state.input().codePage(), "windows-1251");
    // loadBytes takes bytes from memory under a given name, and the test expects them to be
    // recognised as UTF-8.
    state.loadBytes("caf\xc3\xa9", "clipboard", kTab);
    EXPECT_TRUE(state.input().facts().utf8);
}

}  // namespace
}  // namespace tabvane
