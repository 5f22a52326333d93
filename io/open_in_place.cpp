/*
 * Opens a path for writing without waiting for a FIFO's reader, then makes writes block again.
 */
#include "io/open_in_place.h"

#include <fcntl.h>

namespace tabvane::io {

int openInPlace(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace tabvane::io
