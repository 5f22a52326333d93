#pragma once

namespace tabvane::io {

// Opens the device or pipe at `path` to write into it, and gives its
// descriptor, or -1. The open does not wait, so a FIFO that nobody reads
// fails at once instead of hanging; the writes then wait as usual.
int openInPlace(const char* path);

}  // namespace tabvane::io
