/*
 * Flushes a file's data, or a folder's entries, to the disk with fsync.
 */
#include "io/durable.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tabvane::io {

bool syncData(int fd)
{
    int result = 0;
    // An interrupted fsync is retried; any other failure returns false.
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncData(fd);
    ::close(fd);
}

}  // namespace tabvane::io
