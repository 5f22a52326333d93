#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tabvane {

// Copies n bytes: small copies (the writer's cells and frames are mostly
// under 64 bytes) with a few fixed-size moves in place of a call.
inline void copyBytes(char* to, const char* from, std::size_t n)
{
    const auto move = [to, from](std::size_t at, auto width) { std::memcpy(to + at, from + at, width.value); };
    using Move8 = std::integral_constant<std::size_t, 8>;
    using Move16 = std::integral_constant<std::size_t, 16>;
    if (n > 64) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {  // from both ends, the middle covered twice where it overlaps
        move(0, Move16{});
        move(n - 16, Move16{});
        if (n > 32) {
            move(16, Move16{});
            move(n - 32, Move16{});
        }
    } else if (n >= 8) {
        move(0, Move8{});
        move(n - 8, Move8{});
    } else {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

// Where the writer puts the document's bytes. Appending is an inline copy
// into a window of memory; the concrete sink decides what happens when the
// window is full (grow a buffer, write a file).
class Sink {
public:
    virtual ~Sink() = default;

    void append(std::string_view bytes)
    {
        if (bytes.size() <= static_cast<std::size_t>(end - pos)) {
            copyBytes(pos, bytes.data(), bytes.size());
            pos += bytes.size();
        } else {
            appendSlow(bytes);
        }
    }

    // The same for bytes that may be read a little past their end: `readable`
    // bytes from their start (at least bytes.size()). Up to kMove of them are
    // copied as one fixed-size move, without a look at their length; what
    // the move copies past them is overwritten by the next append.
    template <std::size_t kMove>
    void appendShort(std::string_view bytes, std::size_t readable)
    {
        if (bytes.size() <= kMove && readable >= kMove && static_cast<std::size_t>(end - pos) >= kMove) {
            std::memcpy(pos, bytes.data(), kMove);
            pos += bytes.size();
        } else {
            append(bytes);
        }
    }

    // Called once after the last append.
    virtual void finish() = 0;

protected:
    // Makes room in [pos, end): at least one byte, ideally `wanted`.
    virtual void overflow(std::size_t wanted) = 0;

    char* pos = nullptr;
    char* end = nullptr;

private:
    void appendSlow(std::string_view bytes);
};

// Counts the bytes it is given and keeps none of them.
class CountingSink : public Sink {
public:
    CountingSink();
    void finish() override;
    std::size_t total() const { return counted; }

protected:
    void overflow(std::size_t wanted) override;

private:
    char buffer[4096];
    std::size_t counted = 0;
};

}  // namespace tabvane
