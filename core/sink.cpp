/*
 * Keeps a window [pos, end) that append fills and appendSlow refills. appendSlow copies as much as
 * fits, asks overflow for room, and repeats. StringSink uses its target string as the window and
 * grows it up to a limit, and finish shrinks the string to the bytes written. CountingSink reuses
 * one fixed buffer and only adds up how many bytes passed through it.
 */
#include "sink.h"

#include "errors.h"

#include <algorithm>

namespace tabvane {

void Sink::appendSlow(std::string_view bytes)
{
    while (!bytes.empty()) {
        // The loop ends only because overflow leaves at least one byte of room or throws.
        if (pos == end)
            overflow(bytes.size());
        const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(end - pos));
        std::memcpy(pos, bytes.data(), n);
        pos += n;
        bytes.remove_prefix(n);
    }
}

StringSink::StringSink(std::string& target, std::size_t limit) : target(target), limit(limit)
{
    target.clear();
    pos = end = target.data();
}

void StringSink::overflow(std::size_t wanted)
{
    const auto used = static_cast<std::size_t>(pos - target.data());
    // Testing against limit - used, not used + wanted, keeps a huge `wanted` from wrapping around;
    // used never exceeds limit because the string is never resized past it.
    if (wanted > limit - used)
        throw EInvalidOperation(kCapacityMessage);
    // Example: 100 bytes used and 10 wanted grows the string to 65536 bytes (the 1 << 16 floor),
    // capped at limit. Doubling keeps repeated appends from resizing each time.
    const std::size_t grown = std::max({used + wanted, used * 2, std::size_t{1} << 16});
    target.resize(std::min(grown, limit));
    pos = target.data() + used;
    end = target.data() + target.size();
}

void StringSink::reserve(std::size_t size)
{
    if (size > static_cast<std::size_t>(end - pos))
        overflow(size);
}

void StringSink::finish()
{
    // Cuts off the unused tail that growing left behind.
    target.resize(static_cast<std::size_t>(pos - target.data()));
    pos = end = target.data() + target.size();
}

CountingSink::CountingSink()
{
    pos = buffer;
    end = buffer + sizeof buffer;
}

void CountingSink::overflow(std::size_t)
{
    // pos - buffer is the count of bytes written since the last flush; those bytes are then
    // overwritten.
    counted += static_cast<std::size_t>(pos - buffer);
    pos = buffer;
}

void CountingSink::finish()
{
    // Adds in whatever is still in the buffer.
    overflow(0);
}

}  // namespace tabvane
