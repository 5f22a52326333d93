#pragma once

#include "text/byte_buffer.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace tabvane::io {

// How long a pipe may stay silent before its read is given up.
inline constexpr std::chrono::milliseconds kPipeSilence{10000};

// The bytes of the regular file `path`. Throws OpenError when it cannot be
// read or is no regular file (so a FIFO or a device cannot hang the read),
// CapacityError when it holds more than `capacity` bytes.
ByteBuffer readFile(const std::string& path, std::size_t capacity);

// As readFile, and a pipe by name (a FIFO, /dev/stdin on a pipe, a shell's
// <(...)) too: read as its bytes come, given up with OpenError when it
// stays silent for `silence`, so that the caller is never held for good.
ByteBuffer readFileOrPipe(const std::string& path, std::size_t capacity,
                          std::chrono::milliseconds silence = kPipeSilence);

}  // namespace tabvane::io
