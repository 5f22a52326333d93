#pragma once

#include "look/look.h"

#include <cstddef>
#include <string>

namespace tabvane {

// The largest look file read: a look is a few hundred bytes.
inline constexpr std::size_t kLargestLook = std::size_t{1} << 20;

// The look in the file `path`, for both the window and the converter.
// Throws OpenError for a file that cannot be opened or is not a regular
// file (a pipe or a device cannot hang the read), LookError for one over
// kLargestLook (refused before it is read past that) or that is no look.
Look readLookFile(const std::string& path);

}  // namespace tabvane
