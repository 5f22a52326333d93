#include "io/input_source.h"

#include "base/errors.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace tabvane::io {
namespace {

// An unnamed file in the temporary folder: nothing is left behind, however
// the program ends.
int unnamedTemporaryFile(const std::string& shown)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string where = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OpenError(cannotOpenMessage(shown) + ": cannot keep it aside in " + where, errno);
    return fd;
}

void writeAll(int fd, const char* bytes, std::size_t size, const std::string& shown)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw OpenError(cannotOpenMessage(shown) + ": cannot keep it aside", written < 0 ? errno : ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

InputSource InputSource::file(const std::string& path)
{
    // Non-blocking, so that opening a FIFO cannot hang; only regular files
    // are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        const int reason = errno;
        if (fd >= 0)
            ::close(fd);
        throw OpenError(cannotOpenMessage(path), reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw OpenError(cannotOpenMessage(path), S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile);
    }
    return InputSource(fd, true, path);
}

InputSource InputSource::standardInput(const std::string& name)
{
    return InputSource(STDIN_FILENO, false, name);
}

InputSource::InputSource(int fd, bool owned, std::string name) : fd(fd), owned(owned), shown(std::move(name))
{
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        start = ::lseek(fd, 0, SEEK_CUR);
}

InputSource::InputSource(InputSource&& other) noexcept
    : fd(std::exchange(other.fd, -1)),
      owned(std::exchange(other.owned, false)),
      shown(std::move(other.shown)),
      start(other.start),
      firstPass(other.firstPass),
      kept(std::move(other.kept)),
      keptFile(std::exchange(other.keptFile, -1)),
      keptRead(other.keptRead)
{
}

InputSource::~InputSource()
{
    if (owned && fd >= 0)
        ::close(fd);
    if (keptFile >= 0)
        ::close(keptFile);
}

std::size_t InputSource::readRaw(int from, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(from, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a descriptor handed over non-blocking
            pollfd ready{from, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        throw OpenError(cannotOpenMessage(shown), errno);
    }
}

std::size_t InputSource::read(char* buffer, std::size_t size)
{
    if (start >= 0 || firstPass) {
        const std::size_t got = readRaw(fd, buffer, size);
        if (start < 0)
            keepAside(buffer, got);
        return got;
    }
    if (keptFile >= 0)
        return readRaw(keptFile, buffer, size);
    const std::size_t got = std::min(size, kept.size() - keptRead);
    std::copy_n(kept.data() + keptRead, got, buffer);
    keptRead += got;
    return got;
}

void InputSource::keepAside(const char* bytes, std::size_t size)
{
    if (keptFile < 0 && kept.size() + size <= kMemoryKept) {
        kept.append(bytes, size);
        return;
    }
    if (keptFile < 0) {
        keptFile = unnamedTemporaryFile(shown);
        writeAll(keptFile, kept.data(), kept.size(), shown);
        std::string().swap(kept);
    }
    writeAll(keptFile, bytes, size, shown);
}

void InputSource::rewind()
{
    if (start >= 0) {
        if (::lseek(fd, start, SEEK_SET) < 0)
            throw OpenError(cannotOpenMessage(shown), errno);
        return;
    }
    if (firstPass) {  // whatever the first pass left unread is kept too
        char rest[1 << 16];
        while (const std::size_t got = readRaw(fd, rest, sizeof rest))
            keepAside(rest, got);
        firstPass = false;
    }
    keptRead = 0;
    if (keptFile >= 0 && ::lseek(keptFile, 0, SEEK_SET) < 0)
        throw OpenError(cannotOpenMessage(shown), errno);
}

}  // namespace tabvane::io
