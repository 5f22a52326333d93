#include "io/read_input.h"

#include "base/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tabvane::io {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Reads `fd` to its end. The size a file states is only a hint: files in
// /proc and on some network file systems say 0, and a file may grow while it
// is read.
ByteBuffer readToEnd(int fd, std::size_t sizeHint, std::size_t capacity, const std::string& name)
{
    if (sizeHint > capacity)
        throw CapacityError(capacity);
    ByteBuffer bytes;
    bytes.reserve(std::max<std::size_t>(sizeHint + 1, 1 << 16));
    for (;;) {
        if (bytes.size() == bytes.capacity()) {
            if (bytes.size() > capacity)
                throw CapacityError(capacity);
            bytes.reserve(std::min(bytes.capacity() * 2, capacity + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + bytes.size(), bytes.capacity() - bytes.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLIN, 0};  // a descriptor handed over non-blocking
            ::poll(&ready, 1, -1);
            continue;
        }
        if (got < 0)
            throw OpenError(cannotOpenMessage(name), errno);
        if (got == 0)
            break;
        bytes.resize(bytes.size() + static_cast<std::size_t>(got));
    }
    if (bytes.size() > capacity)
        throw CapacityError(capacity);
    bytes.shrinkToFit();
    return bytes;
}

}  // namespace

ByteBuffer readFile(const std::string& path, std::size_t capacity)
{
    // Non-blocking, so that opening a FIFO cannot hang; only regular files
    // are read.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        throw OpenError(cannotOpenMessage(path), errno);
    if (!S_ISREG(info.st_mode))
        throw OpenError(cannotOpenMessage(path), S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile);
    return readToEnd(file.get(), static_cast<std::uint64_t>(info.st_size), capacity, path);
}

ByteBuffer readDescriptor(int fd, const std::string& name, std::size_t capacity)
{
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return readToEnd(fd, regular ? static_cast<std::uint64_t>(info.st_size) : 0, capacity, name);
}

}  // namespace tabvane::io
