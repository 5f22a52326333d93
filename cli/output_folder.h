#pragma once

#include <optional>
#include <string>

namespace tabvane::cli {

// What stands in the way of `folder` for --output-dir: the nearest part of
// its name that is there and is no folder (`afile` for both `afile` and
// `afile/sub`); nothing when it is a folder or can be made.
std::optional<std::string> notAFolderOnTheWay(const std::string& folder);

// Creates `folder` with its parents when it is missing, as `mkdir -p` does,
// but follows no link that the kernel's protected_symlinks rule would not
// follow (another user's link in a shared sticky folder), checked before
// anything is made. Throws CreateError, with the reason, when it cannot,
// and says so for a link to nothing.
void makeOutputFolder(const std::string& folder);

}  // namespace tabvane::cli
