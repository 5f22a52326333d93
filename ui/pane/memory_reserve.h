#pragma once

#include <cstddef>

// Makes sure that `bytes` more memory can be had now, or throws
// std::bad_alloc. For work done inside a library that cannot pass an
// allocation failure back (Scintilla ends the program on one): asked first,
// the work fails as a command does, before anything has changed.
void requireMemory(std::size_t bytes);

// What Scintilla takes for a document of `bytes` bytes in `lines` lines
// whose longest line has `longestLine` bytes: its text and styles, its line
// tables while they grow, and the layout of the longest line when it is
// drawn.
std::size_t paneMemoryFor(std::size_t bytes, std::size_t lines, std::size_t longestLine);
