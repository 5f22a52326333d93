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

void refuseNotRegular(const std::string& path)
{
    throw OpenError(cannotOpenMessage(path) + ": not a regular file");
}

}  // namespace tabvane::io
