#include "descriptor_name.h"

#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <charconv>
#include <regex>

namespace tabvane::cli {
namespace {

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// What the kernel calls the folder open at `fd`, or nothing.
std::optional<std::string> kernelName(int fd)
{
    char buffer[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Whether the folder open at `fd` is this process's descriptor table in
// procfs: /proc/<pid>/fd, or a thread's /proc/<pid>/task/<tid>/fd.
bool isOwnDescriptorTable(int fd)
{
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0 || system.f_type != PROC_SUPER_MAGIC)
        return false;
    const auto name = kernelName(fd);
    static const std::regex kTable(R"(.*/([0-9]+)(/task/[0-9]+)?/fd)");
    std::smatch match;
    return name && std::regex_match(*name, match, kTable) && match[1] == std::to_string(::getpid());
}

// The number a descriptor table's entry stands for, spelled as procfs
// takes it (no sign, no leading zero).
std::optional<int> entryNumber(const std::string& name)
{
    if (name.empty() || (name.size() > 1 && name.front() == '0'))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> descriptorNamed(const std::string& start)
{
    std::string path = start;
    // Gives up, like the kernel, after 40 links.
    for (int hops = 0; hops <= 40; ++hops) {
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const Descriptor opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (opened.get() < 0)
            return std::nullopt;
        if (isOwnDescriptorTable(opened.get()))
            return entryNumber(name);
        struct stat info {};
        if (name.empty() || ::fstatat(opened.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode))
            return std::nullopt;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlinkat(opened.get(), name.c_str(), buffer, sizeof buffer);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
            return std::nullopt;
        std::string next(buffer, static_cast<std::size_t>(length));
        if (next.front() != '/') {
            // Relative to the folder as the kernel found it.
            const auto resolved = kernelName(opened.get());
            if (!resolved)
                return std::nullopt;
            next = *resolved + "/" + next;
        }
        path = std::move(next);
    }
    return std::nullopt;
}

}  // namespace tabvane::cli
