// Links the kernel's protected_symlinks rule would not follow: another
// user's link in a sticky folder that everyone may write to. The converter
// refuses them too, whether the kernel would be asked or not.
#include "plain_user.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kFruit = "Name;Price\r\nPear;2,10;new\r\n";

std::string refusal(const std::string& output, const std::string& link)
{
    return "tabvane-convert: " + output + ": " + link +
           " is a link another user made in a shared folder (sticky and writable by all)\n";
}

// A scratch folder the plain user can reach, holding root's page and a
// folder `shared` in which a link to that page is made.
struct SharedFolder {
    SharedFolder(const PlainUser& user, mode_t mode, bool ownedByPlainUser) : user(user)
    {
        ::chmod(dir.root.c_str(), 0755);
        input = dir.write("fruit.skv", kFruit);
        victim = dir.write("victim.htm", "precious");
        std::filesystem::create_directory(dir.root / "pages");
        shared = dir.path("shared");
        std::filesystem::create_directory(shared);
        if (ownedByPlainUser)
            user.own(shared);
        else
            (void)::chown(shared.c_str(), 0, user.gid);  // the plain user may write where the group may
        ::chmod(shared.c_str(), mode);
    }

    // Makes `link` (in the shared folder) point at `target`, as the plain
    // user or as root; false when that could not be done.
    bool plant(const std::string& target, const std::string& link, bool byPlainUser) const
    {
        const std::string where = shared + "/" + link;
        if (!byPlainUser)
            return ::symlink(target.c_str(), where.c_str()) == 0;
        return std::system((user.launcher + " ln -s " + shellQuoted(target) + " " + shellQuoted(where)).c_str()) == 0;
    }

    const PlainUser& user;
    TempDir dir;
    std::string input;
    std::string victim;
    std::string shared;
};

struct LinkCase {
    const char* name;
    mode_t folderMode;
    bool folderOfPlainUser;
    bool linkOfPlainUser;
    bool refused;
};

class ProtectedLink : public testing::TestWithParam<LinkCase> {};

TEST_P(ProtectedLink, IsFollowedOnlyWhereTheKernelWould)
{
    const PlainUser user;
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root to set up";
    if (!user.available())
        GTEST_SKIP() << user.reason;
    const LinkCase& c = GetParam();
    SharedFolder folder(user, c.folderMode, c.folderOfPlainUser);
    ASSERT_TRUE(folder.plant(folder.victim, "report.htm", c.linkOfPlainUser)) << "the link could not be made";
    const std::string output = folder.shared + "/report.htm";
    const auto result = runProgram(TABVANE_CONVERT, {folder.input, "-o", output});
    if (c.refused) {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, refusal(output, output));
        EXPECT_EQ(readFile(folder.victim), "precious");
    } else {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(readFile(folder.victim), runProgram(TABVANE_CONVERT, {folder.input}).out);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(output));
    EXPECT_EQ(TempDir::listingOf(folder.shared), "report.htm ");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedLink,
                         testing::Values(LinkCase{"OtherUsersLinkInSharedFolder", 01777, false, true, true},
                                         LinkCase{"OwnLinkInSharedFolder", 01777, false, false, false},
                                         LinkCase{"FolderOwnersLinkInSharedFolder", 01777, true, true, false},
                                         LinkCase{"OtherUsersLinkInFolderWithoutStickyBit", 0777, false, true, false},
                                         LinkCase{"OtherUsersLinkInStickyFolderOnlyItsGroupWrites", 01775, false, true,
                                                  false}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// An output folder that is such a link, or is to be made through one, is
// refused as the folder is looked at, before any folder or page is made at
// the link's target.
struct FolderCase {
    const char* name;
    const char* outputDir;  // below the shared folder, where the link is "lnk"
};

class ProtectedLinkFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ProtectedLinkFolder, IsRefusedBeforeAnythingIsMade)
{
    const PlainUser user;
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root to set up";
    if (!user.available())
        GTEST_SKIP() << user.reason;
    SharedFolder folder(user, 01777, false);
    const std::string pages = folder.dir.path("pages");
    ASSERT_TRUE(folder.plant(pages, "lnk", true));
    const std::string outputDir = folder.shared + GetParam().outputDir;
    const auto result = runProgram(TABVANE_CONVERT, {folder.input, "--output-dir", outputDir});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + outputDir + ": " + folder.shared +
                              "/lnk is a link another user made in a shared folder (sticky and writable by all)\n");
    EXPECT_EQ(TempDir::listingOf(pages), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedLinkFolder,
                         testing::Values(FolderCase{"TheFolderIsTheLink", "/lnk"},
                                         FolderCase{"AFolderToMakeThroughTheLink", "/lnk/sub"}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST(LinkLoop, IsRefusedAndStays)
{
    TempDir dir;
    const std::string input = dir.write("fruit.skv", kFruit);
    std::filesystem::create_symlink("b.htm", dir.root / "a.htm");
    std::filesystem::create_symlink("a.htm", dir.root / "b.htm");
    const auto result = runProgram(TABVANE_CONVERT, {input, "-o", dir.path("a.htm")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tabvane-convert: " + dir.path("a.htm") + ": Too many levels of symbolic links\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.root / "a.htm"));
    EXPECT_EQ(dir.listing(), "a.htm b.htm fruit.skv ");
}

}  // namespace
