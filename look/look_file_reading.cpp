#include "look/look_file_reading.h"

#include "base/errors.h"
#include "io/read_input.h"
#include "look/look_error.h"
#include "look/look_file.h"

#include <sys/stat.h>

namespace tabvane {

Look readLookFile(const std::string& path)
{
    // io::readFile opens without waiting, takes regular files only and
    // refuses a file over the limit before it reads past it.
    ByteBuffer bytes;
    try {
        bytes = io::readFile(path, kLargestLook);
    } catch (const CapacityError&) {
        struct stat info {};
        const bool known = ::stat(path.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) > kLargestLook;
        throw LookError(path, "tabvane-look",
                        "not a look (" +
                            (known ? std::to_string(info.st_size) : "more than " + std::to_string(kLargestLook)) +
                            " bytes, over 1 MiB)");
    }
    return readLook(bytes.view(), path);
}

}  // namespace tabvane
