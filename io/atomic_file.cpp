#include "io/atomic_file.h"

#include "base/errors.h"
#include "io/durable.h"
#include "io/open_in_place.h"
#include "io/output_target.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace tabvane::io {
namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside `target` for a temporary file; the caller checks that it is free.
std::string freshName(const std::string& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = folderOf(target) + "/.tabvane-";
    for (int i = 0; i < 12; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool namesStandardOutput(const std::string& path)
{
    return path == "-";
}

AtomicFile::AtomicFile(std::string path, Temporary temporary) : shown(std::move(path))
{
    if (shown.empty() || shown.back() == '/')
        throw CreateError(cannotCreateMessage(shown), shown.empty() ? ENOENT : EISDIR);
    const OutputTarget resolved = resolveOutput(shown, shown);
    if (resolved.descriptor) {
        writeThrough(*resolved.descriptor);
        return;
    }
    target = resolved.path;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            throw CreateError(cannotCreateMessage(shown), EISDIR);
        if (!S_ISREG(info.st_mode)) {
            openInPlace();
            return;
        }
        // A file the caller may not change is not replaced either.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw CreateError(cannotCreateMessage(shown), errno);
        // The permission bits carry over; set-user-id and set-group-id never do.
        mode = info.st_mode & 0777;
        replacing = true;
    } else {
        mode = newFileMode();
    }
    openTemporary(temporary);
}

void AtomicFile::writeThrough(int fd)
{
    // A copy of the descriptor shares its file position and flags: an
    // append stays an append, a pipe a stream, a deleted file is written.
    descriptor = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // A descriptor that is not open is no file, as the kernel says of its
    // /proc/self/fd entry.
    if (descriptor < 0)
        throw CreateError(cannotCreateMessage(shown), errno == EBADF ? ENOENT : errno);
    inPlace = true;
}

void AtomicFile::openInPlace()
{
    descriptor = io::openInPlace(target.c_str());
    if (descriptor < 0)
        throw CreateError(cannotCreateMessage(shown), errno);
    inPlace = true;
}

void AtomicFile::openTemporary(Temporary temporary)
{
    const std::string folder = folderOf(target);
    if (temporary == Temporary::Unnamed) {
        descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            return;
        // Only a file system without O_TMPFILE gets a named file instead.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw CreateError(cannotCreateMessage(shown), errno);
    }
    takeFreshName([this](const std::string& name) {
        descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        return descriptor >= 0;
    });
}

void AtomicFile::takeFreshName(const std::function<bool(const std::string&)>& make)
{
    // The name is registered before the file exists, so that no moment is
    // left in which a signal could leave it behind.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = freshName(target);
        auto guard = std::make_unique<TemporaryName>(name, shown);
        if (make(name)) {
            named = std::move(name);
            registered = std::move(guard);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw CreateError(cannotCreateMessage(shown), errno);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    if (!named.empty())
        ::unlink(named.c_str());
    named.clear();
    registered.reset();
}

void AtomicFile::commit()
{
    if (inPlace) {
        const bool closed = ::close(descriptor) == 0;
        const int reason = errno;
        descriptor = -1;
        if (!closed)
            throw WriteError(reason);
        return;
    }
    if (::fchmod(descriptor, mode) != 0 || (replacing && !syncData(descriptor))) {
        const int reason = errno;
        discard();
        throw WriteError(reason);
    }
    if (named.empty()) {
        // Give the unnamed file a name of its own, then move it in place. A
        // failure leaves the rest to the destructor.
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
        takeFreshName([&self](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
    }
    const bool closed = ::close(descriptor) == 0;
    const int reason = closed ? 0 : errno;
    descriptor = -1;
    if (!closed || named.empty()) {
        discard();
        throw WriteError(reason);
    }
    if (::rename(named.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        discard();
        throw CreateError(cannotCreateMessage(shown), reason);
    }
    named.clear();
    registered.reset();
    if (replacing)
        syncFolder(folderOf(target));
}

}  // namespace tabvane::io
