// The window's save and the converter replace a file by one implementation
// (io::AtomicFile), so both ask the same of the disk: for a replaced file the
// new data on the disk before the rename and the folder after it, for a new
// file no sync at all.
#include "syscall_trace.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Calls = std::vector<std::string>;

struct FrontEnd {
    const char* name;
    const char* program;
    // The arguments that write a page to `page`; `dir` holds what they need.
    std::function<std::vector<std::string>(const TempDir& dir, const std::string& page)> savingTo;
};

const FrontEnd kFrontEnds[] = {
    {"Window", SAVE_BYTES_TOOL,
     [](const TempDir&, const std::string& page) {
         return Calls{page, "<HTML>"};
     }},
    {"Converter", TABVANE_CONVERT,
     [](const TempDir& dir, const std::string& page) {
         return Calls{dir.write("fruit.skv", "Name;Price\r\nPear;2\r\n"), "-o", page};
     }},
};

class SaveDurability : public testing::TestWithParam<FrontEnd> {
protected:
    void SetUp() override
    {
        if (!trace.available())
            GTEST_SKIP() << trace.reason;
    }

    Calls diskCallsSaving(const std::string& page) const
    {
        return trace.diskCalls(GetParam().program, GetParam().savingTo(dir, page));
    }

    SyscallTrace trace;
    TempDir dir;
};

TEST_P(SaveDurability, AReplacedFileIsSyncedBeforeAndAfterTheRename)
{
    const std::string page = dir.write("page.htm", "old page");
    EXPECT_EQ(diskCallsSaving(page), (Calls{"sync data", "rename", "sync folder"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    EXPECT_NE(readFile(page), "old page");
}

// A link is followed: the folder synced is the one the file is in.
TEST_P(SaveDurability, ThroughALinkTheFileItsFolderAreSynced)
{
    std::filesystem::create_directory(dir.root / "real");
    const std::string page = dir.write("real/page.htm", "old page");
    std::filesystem::create_symlink(page, dir.root / "link.htm");
    EXPECT_EQ(diskCallsSaving(dir.path("link.htm")), (Calls{"sync data", "rename", "sync folder"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    EXPECT_NE(readFile(page), "old page");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.root / "link.htm"));
}

// A new file has nothing to lose, and a save costs no sync.
TEST_P(SaveDurability, ANewFileIsNotSynced)
{
    const std::string page = dir.path("page.htm");
    EXPECT_EQ(diskCallsSaving(page), (Calls{"rename"}));
    EXPECT_EQ(trace.last.status, 0) << trace.last.err;
    EXPECT_FALSE(readFile(page).empty());
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, SaveDurability, testing::ValuesIn(kFrontEnds),
                         [](const testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

}  // namespace
