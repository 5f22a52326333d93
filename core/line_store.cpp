#include "line_store.h"

#include "errors.h"
#include "text_decoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

    std::string bytes;
    bytes.reserve(size + 1);
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)  // an error, or the file shrank while we read it
            throw EFOpenError(cannotOpenMessage(path));
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Turns every line break into one LF, in place, and ends the text with one.
void normaliseLineBreaks(std::string& text)
{
    std::size_t out = 0;
    const std::size_t n = text.size();
    for (std::size_t in = 0; in < n; ++in) {
        const char ch = text[in];
        if (ch == '\r') {
            if (in + 1 < n && text[in + 1] == '\n')
                ++in;
            text[out++] = '\n';
        } else {
            text[out++] = ch;
        }
    }
    text.resize(out);
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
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

    std::vector<std::uint32_t> newStarts;
    newStarts.push_back(0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            newStarts.push_back(static_cast<std::uint32_t>(i + 1));
    }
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
