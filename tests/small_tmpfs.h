#pragma once

#include "temp_dir.h"

#include <sys/mount.h>
#include <unistd.h>

#include <string>

// A small file system of its own, to see what happens when the disk is
// full. Mounting needs root; `reason` says why it is not there otherwise.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& size)
    {
        if (::geteuid() != 0) {
            reason = "mounting a small tmpfs needs root";
            return;
        }
        if (::mount("tmpfs", dir.root.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            reason = "this machine refused to mount a tmpfs";
            return;
        }
        mounted = true;
    }
    ~SmallTmpfs()
    {
        if (mounted)
            ::umount(dir.root.c_str());
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool available() const { return mounted; }

    TempDir dir;
    std::string reason;

private:
    bool mounted = false;
};
