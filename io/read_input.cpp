#include "io/read_input.h"

#include "base/errors.h"
#include "io/open_file.h"

#include <cerrno>
#include <linux/magic.h>
#include <poll.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tabvane::io {
namespace {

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

// Reads the non-blocking pipe `fd` to its end, waiting at most `silence`
// for each piece. A read that finds no writer is the end, except on a named
// pipe before anything came: its writer may not have opened it yet, and
// the kernel's hang-up is the end then. The wait is cut in slices, as the
// kernel does not report the hang-up of a writer that opened it first.
ByteBuffer readPipe(int fd, std::size_t capacity, const std::string& name, std::chrono::milliseconds silence)
{
    constexpr std::chrono::milliseconds kSlice{100};
    struct statfs system {};
    const bool named = ::fstatfs(fd, &system) == 0 && system.f_type != PIPEFS_MAGIC;
    ByteBuffer bytes;
    bytes.reserve(1 << 16);
    char piece[1 << 16];
    bool heard = false;
    bool hungUp = false;
    auto quiet = std::chrono::milliseconds::zero();
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got > 0) {
            if (bytes.size() + static_cast<std::size_t>(got) > capacity)
                throw CapacityError(capacity);
            if (bytes.size() + static_cast<std::size_t>(got) > bytes.capacity())
                bytes.reserve(std::max(bytes.capacity() * 2, bytes.size() + static_cast<std::size_t>(got)));
            std::memcpy(bytes.data() + bytes.size(), piece, static_cast<std::size_t>(got));
            bytes.resize(bytes.size() + static_cast<std::size_t>(got));
            heard = true;
            quiet = std::chrono::milliseconds::zero();
            continue;
        }
        if (got == 0 && (heard || hungUp || !named))
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw OpenError(cannotOpenMessage(name), errno);
        if (quiet >= silence)
            throw OpenError(cannotOpenMessage(name) + ": nothing came through the pipe for " +
                            std::to_string(silence.count() / 1000) + " s");
        const auto slice = std::min(kSlice, silence - quiet);
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(slice.count())) == 0)
            quiet += slice;
        hungUp = (ready.revents & POLLHUP) != 0;
    }
    bytes.shrinkToFit();
    return bytes;
}

}  // namespace

ByteBuffer readFile(const std::string& path, std::size_t capacity)
{
    const OpenedFile file = openRegularFile(path);
    return readToEnd(file.fd.get(), static_cast<std::uint64_t>(file.info.st_size), capacity, path);
}

ByteBuffer readFileOrPipe(const std::string& path, std::size_t capacity, std::chrono::milliseconds silence)
{
    const OpenedFile file = openWithoutWaiting(path);
    if (file.regular())
        return readToEnd(file.fd.get(), static_cast<std::uint64_t>(file.info.st_size), capacity, path);
    if (!file.pipe())
        refuseNotRegular(path);
    return readPipe(file.fd.get(), capacity, path, silence);
}

}  // namespace tabvane::io
