#pragma once

#include "text/byte_buffer.h"

#include <cstddef>
#include <string>

namespace tabvane::io {

// The bytes of the regular file `path`. Throws OpenError when it cannot be
// read or is no regular file (so a FIFO or a device cannot hang the read),
// CapacityError when it holds more than `capacity` bytes.
ByteBuffer readFile(const std::string& path, std::size_t capacity);

// The bytes of an open descriptor of any kind (standard input), read to its
// end; `name` stands for it in messages.
ByteBuffer readDescriptor(int fd, const std::string& name, std::size_t capacity);

}  // namespace tabvane::io
