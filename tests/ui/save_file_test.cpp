// The window's Save follows links as the converter does: a loop and a link
// another user planted in a shared folder are refused, and a file it
// replaces keeps its mode.
#include "base/errors.h"
#include "plain_user.h"
#include "temp_dir.h"
#include "window/save_file.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

// The message saveBytes fails with, or nothing when it succeeds.
std::optional<std::string> saveFailure(const std::string& path, std::string_view bytes)
{
    // Only tabvane::CreateError is caught, so any other exception leaves this helper and fails the
    // test instead of coming back as a message.
    try {
        saveBytes(QString::fromStdString(path), bytes);
        return std::nullopt;
    } catch (const tabvane::CreateError& error) {
        return std::string(error.what());
    }
}

// The mask 07777 keeps the permission, set-id and sticky bits and drops the file-type bits of
// st_mode, so a plain 0444 file compares equal to mode_t{0444}.
mode_t modeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

class SaveFileTest : public QObject {
    Q_OBJECT

private slots:
    void aLinkLoopIsRefusedAndStays()
    {
        TempDir dir;
        // a.htm and b.htm point at each other, so resolving either never reaches a file.
        std::filesystem::create_symlink("b.htm", dir.root / "a.htm");
        std::filesystem::create_symlink("a.htm", dir.root / "b.htm");
        const std::string a = dir.path("a.htm");
        // For a loop, the message holds only the path, with no reason after it.
        QCOMPARE(saveFailure(a, "page"), std::optional<std::string>("Cannot create file " + a));
        QVERIFY(std::filesystem::is_symlink(a));
        QCOMPARE(std::filesystem::read_symlink(a).string(), std::string("b.htm"));
        // The listing shows that the two links are still all there is: no temporary file is left
        // beside them.
        QCOMPARE(dir.listing(), std::string("a.htm b.htm "));
    }

    void aLinkIsFollowedToItsFileAndStays()
    {
        TempDir dir;
        std::filesystem::create_directory(dir.root / "pages");
        const std::string real = dir.write("pages/real.htm", "old");
        // The link's target is relative and is resolved from the link's own folder.
        std::filesystem::create_symlink("pages/real.htm", dir.root / "link.htm");
        QCOMPARE(saveFailure(dir.path("link.htm"), "new"), std::nullopt);
        QCOMPARE(readFile(real), std::string("new"));
        // The new bytes went into pages/real.htm, and link.htm is still a link rather than a
        // regular file.
        QVERIFY(std::filesystem::is_symlink(dir.path("link.htm")));
    }

    void aReadOnlyFileSavedOverByRootKeepsItsMode()
    {
        // Only root can replace a file of mode 0444 without changing its mode first, so other runs
        // skip.
        if (::geteuid() != 0)
            QSKIP("only root may replace a read-only file");
        TempDir dir;
        const std::string page = dir.write("page.htm", "old");
        QVERIFY(::chmod(page.c_str(), 0444) == 0);
        QCOMPARE(saveFailure(page, "new"), std::nullopt);
        QCOMPARE(readFile(page), std::string("new"));
        // The replaced file has 0444 again, not the mode a newly created file would get.
        QCOMPARE(modeOf(page), mode_t{0444});
    }

    void anotherUsersLinkInASharedFolderIsRefused()
    {
        const PlainUser user;
        if (::geteuid() != 0)
            QSKIP("a link of another user needs root to set up");
        if (!user.available())
            QSKIP(user.reason.c_str());
        TempDir dir;
        ::chmod(dir.root.c_str(), 0755);
        const std::string victim = dir.write("victim.htm", "precious");
        const std::string shared = dir.path("shared");
        std::filesystem::create_directory(shared);
        // 01777 makes the folder writable by all with the sticky bit set, the kind of shared
        // folder the refusal message names.
        QVERIFY(::chmod(shared.c_str(), 01777) == 0);
        const std::string link = shared + "/report.htm";
        // user.launcher runs ln as the plain user, so the link's owner differs from the user doing
        // the save.
        QVERIFY(std::system((user.launcher + " ln -s '" + victim + "' '" + link + "'").c_str()) == 0);
        QCOMPARE(saveFailure(link, "page"),
                 std::optional<std::string>(
                     "Cannot create file " + link + ": " + link +
                     " is a link another user made in a shared folder (sticky and writable by all)"));
        // The victim keeps its bytes: nothing was written through the refused link.
        QCOMPARE(readFile(victim), std::string("precious"));
        QVERIFY(std::filesystem::is_symlink(link));
    }
};

QTEST_GUILESS_MAIN(SaveFileTest)
#include "save_file_test.moc"
