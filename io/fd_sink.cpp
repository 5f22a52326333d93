#include "io/fd_sink.h"

#include "base/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tabvane::io {

FdSink::FdSink(int fd, bool writeBehind, std::size_t bufferSize)
    : fd(fd), writeBehind(writeBehind), buffer(new (std::align_val_t{kPage}) char[bufferSize])
{
    pos = buffer.get();
    end = pos + bufferSize;
}

void FdSink::writeBuffer()
{
    const char* data = buffer.get();
    while (data < pos) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(pos - data));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor handed over in non-blocking mode: wait until it
            // takes more instead of giving up.
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                throw WriteError(errno);
            continue;
        }
        if (written <= 0)
            throw WriteError(written < 0 ? errno : 0);
        data += written;
        handed += written;
    }
    pos = buffer.get();
    if (writeBehind && handed - started >= kWriteBehindStep) {
        // Only a start: a failure shows when the file is synced.
        ::sync_file_range(fd, started, handed - started, SYNC_FILE_RANGE_WRITE);
        started = handed;
    }
}

void FdSink::overflow(std::size_t)
{
    writeBuffer();
}

void FdSink::finish()
{
    writeBuffer();
}

}  // namespace tabvane::io
