#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <thread>

// Reads everything written into a FIFO, in a thread of its own. The read end
// is open before the constructor returns, so a writer that opens the FIFO
// without blocking finds a reader there.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK)), thread([this] { readAll(); })
    {
    }
    ~FifoReader()
    {
        if (thread.joinable())
            thread.join();
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // Waits until the writer has closed the FIFO.
    std::string received()
    {
        thread.join();
        return bytes;
    }

private:
    void readAll()
    {
        char buffer[65536];
        for (;;) {
            // No POLLHUP before a writer has come and gone, so this waits
            // for the writer's first bytes or its close.
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, 1, -1);
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got > 0)
                bytes.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
    }

    int fd;
    std::string bytes;
    std::thread thread;
};
