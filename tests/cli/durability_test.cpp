// A replaced page survives a crash: its data is on the disk before the
// rename, and the folder after it. A new page costs no sync.
#include "run_program.h"
#include "syscall_trace.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(Durability, AReplacedFileIsSyncedBeforeAndAfterTheRename)
{
    const SyscallTrace trace;
    if (!trace.available())
        GTEST_SKIP() << trace.reason;
    TempDir dir;
    const std::string input = dir.write("fruit.skv", "Name;Price\r\nPear;2\r\n");
    const std::string page = dir.write("fruit.htm", "old page");
    EXPECT_EQ(trace.diskCalls(TABVANE_CONVERT, {input, "-o", page}), (Calls{"sync data", "rename", "sync folder"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    EXPECT_NE(readFile(page), "old page");
}

TEST(Durability, ANewFileIsNotSynced)
{
    const SyscallTrace trace;
    if (!trace.available())
        GTEST_SKIP() << trace.reason;
    TempDir dir;
    const std::string input = dir.write("fruit.skv", "Name;Price\r\nPear;2\r\n");
    EXPECT_EQ(trace.diskCalls(TABVANE_CONVERT, {input, "-o", dir.path("fruit.htm")}), (Calls{"rename"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    // Nor is a batch of new pages in a new folder.
    const std::string other = dir.write("other.csv", "a,b\n");
    EXPECT_EQ(trace.diskCalls(TABVANE_CONVERT, {input, other, "--output-dir", dir.path("pages"), "-j1"}),
              (Calls{"rename", "rename"}));
}

}  // namespace
