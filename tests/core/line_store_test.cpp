/*
 * Tests LineStore, which loads a file from disk into records by the same splitting and decoding
 * rules as InputText, and keeps its earlier content when a load fails. The failure cases check the
 * exception type and message for missing, non-regular, binary and oversized files. Further tests
 * read files that report size zero, and refuse a sparse file larger than kMemoCapacity.
 */
#include "errors.h"
#include "line_store.h"
#include "records.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tabvane {
using namespace std::string_literals;
namespace {

std::vector<std::string> linesOf(const LineStore& store)
{
    return recordsOf(store);
}

using Lines = std::vector<std::string>;

struct SplitCase {
    std::string bytes;
    Lines lines;
};

class LineStoreSplit : public testing::TestWithParam<SplitCase> {};

// TempDir writes the case's bytes to a file, and load reads that file back.
TEST_P(LineStoreSplit, LoadsLinesOfTheFile)
{
    TempDir dir;
    LineStore store;
    store.load(dir.write("t.skv", GetParam().bytes));
    EXPECT_EQ(linesOf(store), GetParam().lines);
}

// The same byte cases as the InputText tests must give the same records when read from a file.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineStoreSplit,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                    SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r\n", {""}}, SplitCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"a\r\r\nb", {"a", "", "b"}}, SplitCase{"a\n\rb", {"a", "", "b"}},
                    SplitCase{"\n\n\n", {"", "", ""}}, SplitCase{"a;b\0\0\0"s, {"a;b"}},
                    // byte-order marks: UTF-16 becomes UTF-8, the UTF-8 mark goes
                    SplitCase{"\xEF\xBB\xBFx;y", {"x;y"}}, SplitCase{"\xFF\xFE" "a\0\t\0\xE9\0\r\0\n\0b\0"s, {"a\t\xC3\xA9", "b"}},
                    SplitCase{"\xFE\xFF\0a\0\t\x20\xAC\0\n"s, {"a\t\xE2\x82\xAC"}},
                    SplitCase{"\xFF\xFE\x3D\xD8\x00\xDE"s, {"\xF0\x9F\x98\x80"}},  // surrogate pair
                    SplitCase{"\xFF\xFE\x3D\xD8" "a\0"s, {"\xEF\xBF\xBD" "a"}},     // unpaired surrogate
                    SplitCase{"\xFF\xFE" "a\0b"s, {"a\xEF\xBF\xBD"}},                 // odd byte count
                    SplitCase{"\xFF\xFE" "a\0\0\0\0\0"s, {"a"}},                      // padding after UTF-16
                    SplitCase{"caf\xE9;\x80\xFF", {"caf\xE9;\x80\xFF"}}));            // other bytes as read

TEST(LineStore, StartsWithOneEmptyLine)
{
    LineStore store;
    // A new store holds one empty record.
    EXPECT_EQ(linesOf(store), Lines{""});
}

TEST(LineStore, KeepsLongLinesWhole)
{
    TempDir dir;
    const std::string longLine(10'000, 'x');
    LineStore store;
    store.load(dir.write("long.txt", longLine + "\n"));
    EXPECT_EQ(linesOf(store), Lines{longLine});
}

TEST(LineStore, CharacterFactsFollowTheText)
{
    TempDir dir;
    LineStore store;
    EXPECT_FALSE(store.hasHighBytes());
    store.load(dir.write("u.txt", "caf\xC3\xA9"));
    EXPECT_TRUE(store.hasHighBytes());
    EXPECT_TRUE(store.isValidUtf8());
    // The facts follow the latest load: loading 8-bit text that is not UTF-8 clears isValidUtf8.
    store.load(dir.write("w.txt", "caf\xE9"));
    EXPECT_FALSE(store.isValidUtf8());
}

// Each failure leaves the store as it was.
struct FailureCase {
    const char* name;
    std::string (*make)(const TempDir&);
    const char* message;  // %s stands for the path
    // True when an EFOpenError is expected, false when an EInvalidOperation is.
    bool openError;
};

class LineStoreFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(LineStoreFailure, ReportsAndKeepsContent)
{
    TempDir dir;
    // The 64-byte capacity lets the size cases stay small. The first load gives the store content
    // that every failure must leave in place.
    LineStore store(64);
    store.load(dir.write("before.txt", "kept\r\nrows"));
    const std::string path = GetParam().make(dir);
    std::string expected = GetParam().message;
    // Puts the tested path in place of the first %s, if there is one.
    if (const auto at = expected.find("%s"); at != std::string::npos)
        expected.replace(at, 2, path);
    try {
        store.load(path);
        FAIL() << "load did not fail";
    } catch (const EFOpenError& error) {
        EXPECT_TRUE(GetParam().openError);
        EXPECT_EQ(error.what(), expected);
    } catch (const EInvalidOperation& error) {
        EXPECT_FALSE(GetParam().openError);
        EXPECT_EQ(error.what(), expected);
    }
    // After any failure, the two records from before.txt must still be there.
    EXPECT_EQ(linesOf(store), (Lines{"kept", "rows"}));
}

// A missing file, a folder, a named pipe and a device all fail to open with the bare message. A
// zero byte inside the file is also an open error, with a suffix. Exceeding the capacity is an
// EInvalidOperation whose message has no path.
INSTANTIATE_TEST_SUITE_P(
    Files, LineStoreFailure,
    testing::Values(
        FailureCase{"Missing", [](const TempDir& d) { return d.path("no-such.skv"); }, "Cannot open file %s", true},
        FailureCase{"Folder", [](const TempDir& d) { return d.root.string(); }, "Cannot open file %s", true},
        FailureCase{"Fifo",
                    [](const TempDir& d) {
                        // A named pipe in the temp dir, which the load must refuse with the open
                        // message.
                        const std::string p = d.path("pipe.skv");
                        ::mkfifo(p.c_str(), 0600);
                        return p;
                    },
                    "Cannot open file %s", true},
        FailureCase{"Device", [](const TempDir&) { return std::string("/dev/zero"); }, "Cannot open file %s", true},
        FailureCase{"ZeroInside", [](const TempDir& d) { return d.write("bin.skv", "a;b\0c;d"s); },
                    "Cannot open file %s: not a text file", true},
        FailureCase{"ZeroInsideUtf16", [](const TempDir& d) { return d.write("bin.txt", "\xFF\xFE" "a\0\0\0b\0"s); },
                    "Cannot open file %s: not a text file", true},
        FailureCase{"OverCapacity", [](const TempDir& d) { return d.write("big.txt", std::string(65, 'x')); },
                    "Text exceeds memo capacity", false},
        FailureCase{"OverCapacityAfterDecoding",  // 50 bytes of UTF-16 become 75 of UTF-8: over the limit only once decoded
                    [](const TempDir& d) {
                        std::string bytes = "\xFF\xFE";
                        for (int i = 0; i < 25; ++i)
                            bytes += "\xAC\x20"s;
                        return d.write("wide.txt", bytes);
                    },
                    "Text exceeds memo capacity", false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Files in /proc say their size is 0: the load reads to the end instead.
TEST(LineStore, ReadsAFileWhoseSizeReadsAsZero)
{
    struct stat info {};
    ASSERT_EQ(::stat("/proc/version", &info), 0);
    // The test needs a /proc whose files report size zero, as Linux provides.
    ASSERT_EQ(info.st_size, 0);
    // The expected text is read separately from the store.
    const std::string expected = readFile("/proc/version");
    ASSERT_FALSE(expected.empty());
    LineStore store;
    store.load("/proc/version");
    // The test expects exactly one record: the text before the first newline.
    EXPECT_EQ(linesOf(store), Lines{expected.substr(0, expected.find('\n'))});

    LineStore small(64);  // a size of 0 is no way around the capacity
    // /proc/self/maps also reports size zero, and reading it to the end must still hit the 64-byte
    // capacity.
    EXPECT_THROW(small.load("/proc/self/maps"), EInvalidOperation);
    // The failed load leaves the new store's single empty record.
    EXPECT_EQ(linesOf(small), Lines{""});
}

TEST(LineStore, RefusesASparseFileOverOneGibibyteBeforeReadingIt)
{
    TempDir dir;
    const std::string path = dir.write("huge.txt", "");
    // truncate makes a sparse file one byte past kMemoCapacity without writing any data.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMemoCapacity) + 1), 0);
    LineStore store;
    // The load must refuse it from the size alone, leaving the store as it was.
    EXPECT_THROW(store.load(path), EInvalidOperation);
    EXPECT_EQ(linesOf(store), Lines{""});
}

}  // namespace
}  // namespace tabvane
