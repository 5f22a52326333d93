#pragma once

#include <optional>
#include <string>

namespace tabvane::io {

// Where an output name leads. Links are followed one at a time, each as the
// kernel would follow it: relative to the folder the kernel finds, and
// refused where its protected_symlinks rule refuses it (a link in a sticky,
// world-writable folder, owned neither by the one who follows it nor by the
// folder's owner), so that a link another user planted in /tmp cannot
// redirect the page.
struct OutputTarget {
    // Set when the name leads into this process's own descriptor table:
    // /dev/stdout, /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N,
    // /proc/<own pid>/fd/N, with extra slashes, or through links. Another
    // name of the same file does not count. The number may not be open.
    std::optional<int> descriptor;
    // Otherwise the name that is no link (it may not exist yet).
    std::string path;
};

// Throws CreateError ("Cannot create file NAME", with the reason for a
// link that is refused) for a link loop or a refused link; `shown` is the
// name for the message.
OutputTarget resolveOutput(const std::string& path, const std::string& shown);

}  // namespace tabvane::io
