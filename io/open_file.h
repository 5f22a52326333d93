#pragma once

#include "io/file_descriptor.h"

#include <sys/stat.h>

#include <string>

namespace tabvane::io {

// A file opened for reading, and what it was when it was opened.
struct OpenedFile {
    FileDescriptor fd;
    struct stat info {};
    bool regular() const { return S_ISREG(info.st_mode); }
    bool pipe() const { return S_ISFIFO(info.st_mode); }
};

// Opens `path` for reading without waiting: a FIFO nobody writes to, or a
// device, cannot hang the open. The descriptor stays non-blocking. Throws
// OpenError for a name that cannot be opened or is a folder.
OpenedFile openWithoutWaiting(const std::string& path);

// As openWithoutWaiting, for a regular file only: anything else is refused
// with the reason, so that no read can wait for a writer that never comes.
OpenedFile openRegularFile(const std::string& path);

// A regular file as openRegularFile opens it, or a pipe by name (a FIFO,
// /dev/stdin on a pipe, a shell's <(...)) opened as any reader of it opens
// it: waiting for its writer, and blocking. Anything else is refused.
OpenedFile openFileOrPipe(const std::string& path);

// The refusal of a file that is not a regular file.
[[noreturn]] void refuseNotRegular(const std::string& path);

}  // namespace tabvane::io
