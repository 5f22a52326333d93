#include "line_store.h"

#include "errors.h"
#include "text_decoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace tabvane {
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

std::string readWholeFile(const std::string& path, std::size_t capacity)
{
    // Non-blocking, so that opening a FIFO cannot hang; only regular files
    // are read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EFOpenError(cannotOpenMessage(path));
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > capacity)
        throw EInvalidOperation(kCapacityMessage);

    // The size is only a hint: files in /proc and on some network file
    // systems say 0, and a file may grow while it is read. Read to the end.
    std::string bytes;
    bytes.resize(std::max<std::size_t>(size + 1, 4096));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > capacity)
                throw EInvalidOperation(kCapacityMessage);
            bytes.resize(std::min(bytes.size() * 2, capacity + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(cannotOpenMessage(path));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (done > capacity)
        throw EInvalidOperation(kCapacityMessage);
    bytes.resize(done);
    return bytes;
}

// Turns every line break into one LF, in place, and ends the text with one.
// Runs between CRs are moved in one piece: most files are CR LF throughout.
void normaliseLineBreaks(std::string& text)
{
    char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t out = 0;
    std::size_t in = 0;
    while (in < n) {
        const void* found = std::memchr(data + in, '\r', n - in);
        const std::size_t cr = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : n;
        if (out != in)
            std::memmove(data + out, data + in, cr - in);
        out += cr - in;
        if (cr == n)
            break;
        const bool pair = cr + 1 < n && data[cr + 1] == '\n';
        data[out++] = '\n';
        in = cr + (pair ? 2 : 1);
    }
    text.resize(out);
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
}

std::vector<std::uint32_t> lineStarts(const std::string& text)
{
    std::vector<std::uint32_t> starts{0};
    const char* const data = text.data();
    const char* p = data;
    const char* const end = data + text.size();
    while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        p = static_cast<const char*>(found) + 1;
        starts.push_back(static_cast<std::uint32_t>(p - data));
    }
    return starts;
}

}  // namespace

LineStore::LineStore(std::size_t capacity)
    : capacity(std::min<std::size_t>(capacity, std::numeric_limits<std::uint32_t>::max() - 1)),
      text("\n"),
      starts{0, 1}
{
}

void LineStore::load(const std::string& path)
{
    assign(readWholeFile(path, capacity), path);
}

void LineStore::assign(std::string bytes, const std::string& path)
{
    decodeByteOrderMark(bytes);
    switch (findZeroBytes(bytes)) {
    case ZeroBytes::Inside:
        throw EFOpenError(cannotOpenMessage(path) + ": not a text file");
    case ZeroBytes::Padding:
        bytes.resize(bytes.find('\0'));
        break;
    case ZeroBytes::None:
        break;
    }
    if (bytes.size() > capacity)
        throw EInvalidOperation(kCapacityMessage);
    normaliseLineBreaks(bytes);

    std::vector<std::uint32_t> newStarts = lineStarts(bytes);
    // The store is changed only once nothing can fail any more.
    highBytes = tabvane::hasHighBytes(bytes);
    validUtf8 = !highBytes || tabvane::isValidUtf8(bytes);
    text = std::move(bytes);
    starts = std::move(newStarts);
}

std::string_view LineStore::line(std::size_t i) const
{
    if (i >= lineCount())
        return {};
    return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i] - 1);
}

}  // namespace tabvane
