/*
 * Reads one input in several passes, with rewind between them. A regular file is read from the
 * offset it had when opened, and each rewind seeks back there; every later pass must reach the
 * length the first full pass found. Any other input is read once from its descriptor while each
 * byte is copied into memory or, past kMemoryKept, into an unnamed temporary file, and later
 * passes read that copy.
 */
#include "io/input_source.h"

#include "base/errors.h"
#include "io/open_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace tabvane::io {

FileDescriptor unnamedTemporaryFile(const std::string& shown)
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::string where = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OpenError(cannotOpenMessage(shown) + ": cannot keep it aside in " + where, errno);
    return FileDescriptor(fd);
}

namespace {

void writeAll(int fd, const char* bytes, std::size_t size, const std::string& shown)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes with bytes still left would loop for good, so it is reported as
        // ENOSPC.
        if (written <= 0)
            throw OpenError(cannotOpenMessage(shown) + ": cannot keep it aside", written < 0 ? errno : ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

InputSource InputSource::file(const std::string& path)
{
    OpenedFile file = openFileOrPipe(path);
    const int fd = file.fd.get();
    // The number is taken first: argument order is unspecified, and the owning parameter could be
    // moved into before get() runs.
    return InputSource(fd, std::move(file.fd), path);
}

InputSource InputSource::standardInput(const std::string& name)
{
    return InputSource(STDIN_FILENO, FileDescriptor(), name);
}

InputSource InputSource::ownFile(FileDescriptor fd, const std::string& name)
{
    // Seeking to 0 first makes the constructor record 0 as start, so every pass reads the whole
    // file.
    if (::lseek(fd.get(), 0, SEEK_SET) < 0)
        throw OpenError(cannotOpenMessage(name), errno);
    const int descriptor = fd.get();
    return InputSource(descriptor, std::move(fd), name);
}

InputSource::InputSource(int fd, FileDescriptor owned, std::string name)
    : fd(fd), owned(std::move(owned)), shown(std::move(name))
{
    // When fstat fails, start stays -1 and the input is kept aside as a pipe is.
    if (::fstat(fd, &opened) != 0)
        return;
    // The current offset, not 0, is the start, so standard input already partly read is reread
    // from there; a failed lseek gives -1 and the kept-aside path.
    if (S_ISREG(opened.st_mode))
        start = ::lseek(fd, 0, SEEK_CUR);
    // A larger pipe lets the writer run ahead in larger steps, with fewer
    // turns between it and this reader; where it cannot grow, it stays.
    if (S_ISFIFO(opened.st_mode))
        ::fcntl(fd, F_SETPIPE_SZ, kPipeSize);
}

void InputSource::refuseChanged() const
{
    throw OpenError(cannotOpenMessage(shown) + ": it changed while it was read (it is shorter than before)");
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
    if (start >= 0) {
        const std::size_t got = readRaw(fd, buffer, size);
        passRead += got;
        // A later pass that ends short of the recorded length means the file shrank while it was
        // read.
        if (got == 0 && length && passRead < *length)
            refuseChanged();
        // The first pass to reach the end sets the length that later passes are held to.
        if (got == 0 && !length)
            length = passRead;
        return got;
    }
    if (firstPass) {
        const std::size_t got = readRaw(fd, buffer, size);
        keepAside(buffer, got);
        return got;
    }
    if (keptFile.isOpen())
        return readRaw(keptFile.get(), buffer, size);
    // E.g. 10 bytes kept, keptRead 8 and size 4 give 2 bytes, then 0 at the end.
    const std::size_t got = std::min(size, kept.size() - keptRead);
    std::copy_n(kept.data() + keptRead, got, buffer);
    keptRead += got;
    return got;
}

void InputSource::keepAside(const char* bytes, std::size_t size)
{
    // E.g. 200 KiB kept plus a 100 KiB piece exceeds 256 KiB, so both go to a new temporary file;
    // once it exists, everything goes there.
    if (!keptFile.isOpen() && kept.size() + size <= kMemoryKept) {
        kept.append(bytes, size);
        return;
    }
    if (!keptFile.isOpen()) {
        keptFile = unnamedTemporaryFile(shown);
        writeAll(keptFile.get(), kept.data(), kept.size(), shown);
        // Swapping with an empty string releases the memory, which clear() need not do.
        std::string().swap(kept);
    }
    writeAll(keptFile.get(), bytes, size, shown);
}

void InputSource::rewind()
{
    if (start >= 0) {
        // A file cut short since it was opened is refused before a pass
        // begins; one cut short during a pass, where that pass ends.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_size < opened.st_size)
            refuseChanged();
        if (::lseek(fd, start, SEEK_SET) < 0)
            throw OpenError(cannotOpenMessage(shown), errno);
        passRead = 0;
        return;
    }
    if (firstPass) {  // whatever the first pass left unread is kept too
        char rest[1 << 16];
        // Reading to the end lets later passes replay the whole input even when the first pass
        // stopped early.
        while (const std::size_t got = readRaw(fd, rest, sizeof rest))
            keepAside(rest, got);
        firstPass = false;
    }
    keptRead = 0;
    if (keptFile.isOpen() && ::lseek(keptFile.get(), 0, SEEK_SET) < 0)
        throw OpenError(cannotOpenMessage(shown), errno);
}

}  // namespace tabvane::io
