#include "look/look_file_reading.h"

#include "base/errors.h"
#include "io/open_file.h"
#include "look/look_error.h"
#include "look/look_file.h"

#include <unistd.h>

#include <cerrno>

namespace tabvane {
namespace {

[[noreturn]] void refuseSize(const std::string& path, const std::string& size)
{
    throw LookError(path, "tabvane-look", "not a look (" + size + " bytes, over 1 MiB)");
}

}  // namespace

Look readLookFile(const std::string& path)
{
    const io::OpenedFile file = io::openRegularFile(path);
    if (static_cast<std::size_t>(file.info.st_size) > kLargestLook)
        refuseSize(path, std::to_string(file.info.st_size));
    // Read in pieces up to one byte past the limit, which tells a file
    // that grew since it was looked at.
    std::string text;
    char piece[1 << 14];
    while (text.size() <= kLargestLook) {
        const ssize_t got = ::read(file.fd.get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw OpenError(cannotOpenMessage(path), errno);
        if (got == 0)
            break;
        text.append(piece, static_cast<std::size_t>(got));
    }
    if (text.size() > kLargestLook)
        refuseSize(path, "more than " + std::to_string(kLargestLook));
    return readLook(text, path);
}

}  // namespace tabvane
