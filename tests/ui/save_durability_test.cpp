// The window's save replaces a file as the converter does: the new data on
// the disk before the rename, the folder after it.
#include "syscall_trace.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(SaveDurability, AReplacedFileIsSyncedBeforeAndAfterTheRename)
{
    const SyscallTrace trace;
    if (!trace.available())
        GTEST_SKIP() << trace.reason;
    TempDir dir;
    const std::string page = dir.write("page.htm", "old page");
    EXPECT_EQ(trace.diskCalls(SAVE_BYTES_TOOL, {page, "<HTML>"}), (Calls{"sync data", "rename", "sync folder"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    EXPECT_EQ(readFile(page), "<HTML>");
}

// A link is followed: the folder synced is the one the file is in.
TEST(SaveDurability, ThroughALinkTheFileItsFolderAreSynced)
{
    const SyscallTrace trace;
    if (!trace.available())
        GTEST_SKIP() << trace.reason;
    TempDir dir;
    std::filesystem::create_directory(dir.root / "real");
    const std::string page = dir.write("real/page.htm", "old page");
    std::filesystem::create_symlink(page, dir.root / "link.htm");
    EXPECT_EQ(trace.diskCalls(SAVE_BYTES_TOOL, {dir.path("link.htm"), "<HTML>"}),
              (Calls{"sync data", "rename", "sync folder"}));
    EXPECT_EQ(readFile(page), "<HTML>");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.root / "link.htm"));
}

}  // namespace
