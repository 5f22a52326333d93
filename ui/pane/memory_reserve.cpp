#include "pane/memory_reserve.h"

#include <sys/mman.h>

#include <limits>
#include <new>

namespace {

std::size_t times(std::size_t count, std::size_t each)
{
    return count > std::numeric_limits<std::size_t>::max() / each ? std::numeric_limits<std::size_t>::max()
                                                                  : count * each;
}

std::size_t plus(std::size_t a, std::size_t b)
{
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

}  // namespace

void requireMemory(std::size_t bytes)
{
    if (bytes == 0)
        return;
    // Mapped the way a large allocation is, so that the address-space limit
    // and the kernel's commit rules answer as they would answer it; never
    // touched, so it costs no memory.
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    ::munmap(block, bytes);
}

std::size_t paneMemoryFor(std::size_t bytes, std::size_t lines, std::size_t longestLine)
{
    // Text and styles a byte each; per line its start, its state and the
    // wrapping tables, each doubled while it grows; the longest line's
    // layout (its bytes, styles and positions) and a margin for the rest.
    constexpr std::size_t kPerLine = 64;
    constexpr std::size_t kLayoutPerByte = 10;
    constexpr std::size_t kMargin = std::size_t{32} << 20;
    return plus(plus(times(bytes, 2), times(lines, kPerLine)), plus(times(longestLine, kLayoutPerByte), kMargin));
}
