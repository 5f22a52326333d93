#pragma once

#include <optional>
#include <string>

namespace tabvane::cli {

// The descriptor of this process that `path` names, however it is spelled:
// /dev/stdout, /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N,
// /proc/<own pid>/fd/N, with extra slashes, or a chain of links ending at
// one of these. The folders are resolved by the kernel, so only a name that
// really passes through this process's descriptor table counts; another
// name of the same file does not. Nothing when the path names no descriptor
// (or a folder on the way cannot be resolved); the number may be one that is
// not open.
std::optional<int> descriptorNamed(const std::string& path);

}  // namespace tabvane::cli
