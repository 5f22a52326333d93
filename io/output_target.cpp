#include "io/output_target.h"

#include "base/errors.h"
#include "io/file_descriptor.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <regex>

namespace tabvane::io {
namespace {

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

// The kernel's protected_symlinks rule: a link in a sticky, world-writable
// folder is followed only by its owner, or when the folder's owner owns it.
bool followsProtectedLink(const struct stat& folder, const struct stat& link)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

[[noreturn]] void refuseLink(const std::string& shown, const std::string& link)
{
    throw CreateError(cannotCreateMessage(shown) + ": " + link +
                      " is a link another user made in a shared folder (sticky and writable by all)");
}

// The parts of a path between its slashes, leaving out the empty ones and ".".
std::deque<std::string> partsOf(const std::string& path)
{
    std::deque<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        const auto slash = std::min(path.find('/', at), path.size());
        std::string part = path.substr(at, slash - at);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        at = slash + 1;
    }
    return parts;
}

}  // namespace

OutputTarget resolveOutput(const std::string& path, const std::string& shown)
{
    // The name is walked a part at a time, each folder opened without
    // following a link, so that every link on the way, in the folders too,
    // meets the rule.
    FileDescriptor folder(::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> parts = partsOf(path);
    std::string walked = path.starts_with('/') ? "/" : "";  // for messages: how far the walk has come
    int links = 0;
    while (folder.get() >= 0 && !parts.empty()) {
        const std::string name = std::move(parts.front());
        parts.pop_front();
        if (parts.empty() && isOwnDescriptorTable(folder.get()))
            return {entryNumber(name), path};
        struct stat info {};
        if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!parts.empty())
                break;  // a folder that is not there: creating the file says so
            const auto where = kernelName(folder.get());
            if (!where)
                break;
            return {std::nullopt, (*where == "/" ? "" : *where) + "/" + name};
        }
        std::string here = walked;
        if (!here.empty() && !here.ends_with('/'))
            here += '/';
        here += name;
        if (S_ISLNK(info.st_mode)) {
            struct stat parent {};
            if (::fstat(folder.get(), &parent) != 0)
                break;
            if (!followsProtectedLink(parent, info))
                refuseLink(shown, here);
            // Gives up, like the kernel, after 40 links.
            char buffer[PATH_MAX];
            const ssize_t length = ::readlinkat(folder.get(), name.c_str(), buffer, sizeof buffer);
            if (++links > 40 || length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
                throw CreateError(cannotCreateMessage(shown), links > 40 ? ELOOP : length < 0 ? errno : ENAMETOOLONG);
            const std::string target(buffer, static_cast<std::size_t>(length));
            std::deque<std::string> spliced = partsOf(target);
            spliced.insert(spliced.end(), parts.begin(), parts.end());
            parts = std::move(spliced);
            if (target.starts_with('/')) {
                folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                walked = "/";
            }
            continue;
        }
        if (parts.empty()) {
            const auto where = kernelName(folder.get());
            if (!where)
                break;
            return {std::nullopt, (*where == "/" ? "" : *where) + "/" + name};
        }
        folder = FileDescriptor(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        walked = here;
    }
    return {std::nullopt, path};
}

}  // namespace tabvane::io
