#include "fd_sink.h"

#include "errors.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace tabvane::io {

FdSink::FdSink(int fd, std::size_t bufferSize) : fd(fd), buffer(bufferSize)
{
    pos = buffer.data();
    end = buffer.data() + buffer.size();
}

void FdSink::writeOut()
{
    const char* data = buffer.data();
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
    }
    pos = buffer.data();
}

void FdSink::overflow(std::size_t)
{
    writeOut();
}

void FdSink::finish()
{
    writeOut();
}

}  // namespace tabvane::io
