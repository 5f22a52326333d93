#pragma once

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Root may write any file, so tests of "access denied" run the program as
// the plain user `nobody` when the suite runs as root.
struct PlainUser {
    PlainUser()
    {
        if (::geteuid() != 0)
            return;  // already a plain user: nothing to put before the program
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) {
            reason = "there is no user 'nobody' to drop to";
            return;
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        launcher = "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) + " --clear-groups";
        if (std::system((launcher + " true >/dev/null 2>&1").c_str()) != 0) {
            reason = "setpriv cannot drop to 'nobody' here";
            launcher.clear();
        }
    }

    bool available() const { return reason.empty(); }

    // Whether the plain user may run `program` where it lies (a build in a
    // folder only root may enter is out of its reach).
    bool canRun(const std::string& program) const
    {
        return std::system((launcher + " test -x '" + program + "' >/dev/null 2>&1").c_str()) == 0;
    }

    // Hands a file or folder to the plain user (nothing to do when not root).
    void own(const std::filesystem::path& path) const
    {
        if (::geteuid() == 0)
            (void)::chown(path.c_str(), uid, gid);
    }

    std::string launcher;
    std::string reason;
    uid_t uid = 0;
    gid_t gid = 0;
};
