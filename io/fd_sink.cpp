#include "fd_sink.h"

#include "errors.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tabvane::io {

FdSink::FdSink(int fd, bool writeBehind, std::size_t bufferSize)
    : fd(fd),
      writeBehind(writeBehind),
      bufferSize(bufferSize),
      buffers{std::unique_ptr<char[], Release>(new (std::align_val_t{kPage}) char[bufferSize]),
              std::unique_ptr<char[], Release>(new (std::align_val_t{kPage}) char[bufferSize])}
{
    pos = buffers[filling].get();
    end = pos + bufferSize;
}

FdSink::~FdSink()
{
    stopWriter();
}

void FdSink::writeOut(const char* data, std::size_t size)
{
    const char* const stop = data + size;
    while (data < stop) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(stop - data));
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
    if (writeBehind)  // only a start: a failure shows when the file is synced
        ::sync_file_range(fd, handed, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
    handed += static_cast<off_t>(size);
}

void FdSink::writeHandedBuffers()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return pending != nullptr || stopping; });
        if (pending == nullptr)
            return;
        const char* data = pending;
        const std::size_t size = pendingSize;
        lock.unlock();
        std::exception_ptr stopped;
        try {
            writeOut(data, size);
        } catch (...) {
            stopped = std::current_exception();
        }
        lock.lock();
        pending = nullptr;
        if (stopped) {
            failure = stopped;
            stopping = true;  // nothing after a failed part may reach the file
        }
        changed.notify_all();
    }
}

void FdSink::waitForWriter()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return pending == nullptr; });
    if (failure)
        std::rethrow_exception(failure);
}

void FdSink::overflow(std::size_t)
{
    const auto size = static_cast<std::size_t>(pos - buffers[filling].get());
    if (!writer.joinable())
        writer = std::thread([this] { writeHandedBuffers(); });
    waitForWriter();  // the other buffer is free again
    {
        const std::lock_guard lock(mutex);
        pending = buffers[filling].get();
        pendingSize = size;
    }
    changed.notify_all();
    filling = 1 - filling;
    pos = buffers[filling].get();
    end = pos + bufferSize;
}

void FdSink::finish()
{
    if (writer.joinable())
        waitForWriter();
    // The last part from this thread: the writing thread is idle.
    writeOut(buffers[filling].get(), static_cast<std::size_t>(pos - buffers[filling].get()));
    pos = buffers[filling].get();
    stopWriter();
}

void FdSink::stopWriter() noexcept
{
    if (!writer.joinable())
        return;
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    writer.join();
}

}  // namespace tabvane::io
