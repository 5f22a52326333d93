/*
 * Reads a file or a descriptor into a LineStore and normalises the bytes through take.
 * readWholeFile opens the path non-blocking and accepts only regular files, readToEnd calls read
 * until end of file under the capacity limit, and take decodes and checks the bytes before it
 * commits them. content views into buffer, so take replaces the two together.
 */
#include "line_store.h"

#include "errors.h"
#include "text_decoding.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tabvane {
namespace {

// Closes the descriptor when it goes out of scope, including when readToEnd throws; a negative
// value is never closed.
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
        throw EInvalidOperation(kCapacityMessage);
    ByteBuffer bytes;
    // Reserves the stated size plus one byte, and at least 64 KiB. When the hint is right, the
    // whole file fits without growing, and the spare byte leaves room for the last read to return
    // 0.
    bytes.reserve(std::max<std::size_t>(sizeHint + 1, 1 << 16));
    for (;;) {
        // A full buffer doubles but stops at capacity + 1, so filling that last byte proves the
        // text too large; with a capacity of 100, a 101st byte makes the size 101, which fails on
        // the next pass or after the loop.
        if (bytes.size() == bytes.capacity()) {
            if (bytes.size() > capacity)
                throw EInvalidOperation(kCapacityMessage);
            bytes.reserve(std::min(bytes.capacity() * 2, capacity + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + bytes.size(), bytes.capacity() - bytes.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Waits until the descriptor is readable and then retries instead of failing.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLIN, 0};  // a descriptor handed over non-blocking
            ::poll(&ready, 1, -1);
            continue;
        }
        if (got < 0)
            throw EFOpenError(cannotOpenMessage(name));
        if (got == 0)
            break;
        bytes.resize(bytes.size() + static_cast<std::size_t>(got));
    }
    if (bytes.size() > capacity)
        throw EInvalidOperation(kCapacityMessage);
    bytes.shrinkToFit();
    return bytes;
}

ByteBuffer readWholeFile(const std::string& path, std::size_t capacity)
{
    // Non-blocking, so that opening a FIFO cannot hang; only regular files
    // are read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EFOpenError(cannotOpenMessage(path));
    return readToEnd(file.get(), static_cast<std::uint64_t>(info.st_size), capacity, path);
}

}  // namespace

LineStore::LineStore(std::size_t capacity) : capacity(capacity), buffer("\n"), content(buffer.view()) {}

void LineStore::load(const std::string& path)
{
    take(readWholeFile(path, capacity), path);
}

void LineStore::loadDescriptor(int fd, const std::string& name)
{
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    take(readToEnd(fd, regular ? static_cast<std::uint64_t>(info.st_size) : 0, capacity, name), name);
}

void LineStore::assign(std::string_view bytes, const std::string& path)
{
    take(ByteBuffer(bytes), path);
}

void LineStore::take(ByteBuffer bytes, const std::string& path)
{
    // A UTF-16 text is decoded into a new buffer; otherwise bytes stays as it is and text views
    // into it past any byte-order mark.
    std::string_view text = bytes.view();
    if (std::string decoded; decodeUtf16(text, decoded)) {
        bytes = ByteBuffer(decoded);
        text = bytes.view();
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    switch (findZeroBytes(text)) {
    case ZeroBytes::Inside:
        throw EFOpenError(cannotOpenMessage(path) + ": not a text file");
    case ZeroBytes::Padding:
        text = text.substr(0, text.find('\0'));
        break;
    case ZeroBytes::None:
        break;
    }
    if (text.size() > capacity)
        throw EInvalidOperation(kCapacityMessage);
    // The store is changed only once nothing can fail any more.
    highBytes = tabvane::hasHighBytes(text);
    validUtf8 = !highBytes || tabvane::isValidUtf8(text);
    buffer = std::move(bytes);
    content = text;
}

}  // namespace tabvane
