#pragma once

#include <string>

namespace tabvane::io {

// What makes a replaced file survive a crash: its data on the disk before
// the rename that puts it in place, and the folder's entry after it.
// Without them a crash soon after can leave an empty file where the old one
// was. A new file has nothing to lose and is not synced.

// Puts the data of `fd` on the disk; false (errno set) when it failed.
bool syncData(int fd);

// Puts the entries of `folder` on the disk. A failure is not reported: the
// file is in place already, and some file systems cannot sync a folder.
void syncFolder(const std::string& folder);

}  // namespace tabvane::io
