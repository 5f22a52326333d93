/*
 * Writes a file either in place or through a temporary that commit() renames over the target. The
 * constructor picks the way: an existing target that is neither a regular file nor a folder (a
 * device, a pipe) is opened directly and `temporary` stays empty, while anything else gets a
 * temporary from mkostemp in the folder of the resolved target. commit() then closes, or sets the
 * mode, closes and renames. discard(), run by the destructor and by a failing commit(), closes the
 * descriptor and unlinks any temporary still held.
 */
#include "atomic_file.h"

#include "errors.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabvane::cli {
namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For example, "page.html" gives ".", "/page.html" gives "/" and "out/page.html" gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// New files get the usual 0666 less the umask; a replaced file keeps its mode.
mode_t modeFor(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once; a umask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : shown(path), target(std::move(path))
{
    struct stat info {};
    const bool exists = !target.empty() && ::stat(target.c_str(), &info) == 0;
    // An empty name, a name ending in '/' or an existing folder is refused before anything is
    // created.
    if (target.empty() || target.back() == '/' || (exists && S_ISDIR(info.st_mode)))
        throw EFCreateError(cannotCreateMessage(shown));
    if (exists && !S_ISREG(info.st_mode)) {
        descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            throw EFCreateError(cannotCreateMessage(shown));
        return;
    }
    if (exists) {  // replace the file a link points to, not the link
        if (char* resolved = ::realpath(target.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    // The temporary sits beside the resolved target so that rename() stays within one file system.
    std::string pattern = folderOf(target) + "/.tabvane-XXXXXX";
    descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        throw EFCreateError(cannotCreateMessage(shown));
    temporary = std::move(pattern);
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
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

void AtomicFile::commit()
{
    if (temporary.empty()) {  // written in place
        const bool closed = ::close(descriptor) == 0;
        descriptor = -1;
        if (!closed)
            throw EWriteError(kWriteErrorMessage);
        return;
    }
    // mkostemp makes the file with mode 0600, so the mode is set before closing.
    const bool flushed = ::fchmod(descriptor, modeFor(target)) == 0 && ::close(descriptor) == 0;
    descriptor = -1;
    if (!flushed) {
        discard();
        throw EWriteError(kWriteErrorMessage);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        discard();
        throw EFCreateError(cannotCreateMessage(shown));
    }
    // With the name cleared, the destructor's discard() unlinks nothing at the temporary's old
    // name.
    temporary.clear();
}

}  // namespace tabvane::cli
