#include "io/open_file.h"

#include "base/errors.h"

#include <cerrno>
#include <fcntl.h>

namespace tabvane::io {

OpenedFile openWithoutWaiting(const std::string& path)
{
    OpenedFile file{FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))};
    if (!file.fd.isOpen() || ::fstat(file.fd.get(), &file.info) != 0)
        throw OpenError(cannotOpenMessage(path), errno);
    if (S_ISDIR(file.info.st_mode))
        throw OpenError(cannotOpenMessage(path), EISDIR);
    return file;
}

OpenedFile openRegularFile(const std::string& path)
{
    OpenedFile file = openWithoutWaiting(path);
    if (!file.regular())
        refuseNotRegular(path);
    return file;
}

OpenedFile openFileOrPipe(const std::string& path)
{
    // Known as a pipe before it is opened: once opened without waiting, a
    // writer that came first could write and leave before a second open
    // that waits, which would then wait for good.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISFIFO(named.st_mode))
        return openRegularFile(path);
    OpenedFile file{FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY))};
    if (!file.fd.isOpen() || ::fstat(file.fd.get(), &file.info) != 0)
        throw OpenError(cannotOpenMessage(path), errno);
    if (!file.pipe() && !file.regular())
        refuseNotRegular(path);
    return file;
}

void refuseNotRegular(const std::string& path)
{
    throw OpenError(cannotOpenMessage(path) + ": not a regular file");
}

}  // namespace tabvane::io
