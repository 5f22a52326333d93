/*
 * Fills the sink's window in chunks and asks the concrete sink for room whenever the window is
 * full. The counting sink reuses one fixed buffer and only tallies the bytes.
 */
#include "page/sink.h"

#include <algorithm>

namespace tabvane {

void Sink::appendSlow(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (pos == end)
            overflow(bytes.size());
        const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(end - pos));
        std::memcpy(pos, bytes.data(), n);
        pos += n;
        bytes.remove_prefix(n);
    }
}

CountingSink::CountingSink()
{
    pos = buffer;
    end = buffer + sizeof buffer;
}

void CountingSink::overflow(std::size_t)
{
    // Adds what filled the buffer since the last reset, then starts the buffer over; finish()
    // counts the tail through the same path.
    counted += static_cast<std::size_t>(pos - buffer);
    pos = buffer;
}

void CountingSink::finish()
{
    overflow(0);
}

}  // namespace tabvane
