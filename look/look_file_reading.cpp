#include "look/look_file_reading.h"

#include "base/errors.h"
#include "io/open_file.h"
#include "look/look_error.h"
#include "look/look_file.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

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
    // One byte more than a look may hold tells a file that grew since.
    std::string text(kLargestLook + 1, '\0');
    std::size_t used = 0;
    while (used < text.size()) {
        const ssize_t got = ::read(file.fd.get(), text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw OpenError(cannotOpenMessage(path), errno);
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (used > kLargestLook)
        refuseSize(path, "over " + std::to_string(kLargestLook));
    return readLook(std::string_view(text.data(), used), path);
}

}  // namespace tabvane
