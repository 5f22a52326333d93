/*
 * Uses a growing string as the sink's window, capped at a byte limit, and trims the string to the
 * bytes written on finish.
 */
#include "page/text_sink.h"

#include "base/errors.h"

#include <algorithm>

namespace tabvane {

TextSink::TextSink(std::string& target, std::size_t limit) : target(target), limit(limit)
{
    target.clear();
    // The window starts empty, so the first append goes through overflow.
    pos = end = target.data();
}

void TextSink::finish()
{
    target.resize(static_cast<std::size_t>(pos - target.data()));
    pos = end = target.data() + target.size();
}

void TextSink::overflow(std::size_t wanted)
{
    const auto used = static_cast<std::size_t>(pos - target.data());
    // Subtracting from the limit avoids overflow. Growth is to at least 256 bytes, at least
    // double, and never past the limit: with 300 used and 10 wanted, the string grows to 600.
    if (wanted > limit - used)
        throw CapacityError(limit);
    target.resize(std::min(std::max({used + wanted, used * 2, std::size_t{256}}), limit));
    pos = target.data() + used;
    end = target.data() + target.size();
}

}  // namespace tabvane
