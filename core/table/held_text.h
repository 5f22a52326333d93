#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tabvane {

// A cell's text gathered from the pieces it comes in, in place, up to
// `kMost` bytes: a cell longer than that is known to be no number, and
// what it held stops growing.
template <std::size_t kMost>
class HeldText {
public:
    static constexpr std::size_t kMostHeld = kMost;

    void clear()
    {
        size = 0;
        over = false;
    }
    // False once the text is too long to be held.
    bool add(std::string_view piece)
    {
        if (!over && piece.size() <= kMost - size) {
            std::copy(piece.begin(), piece.end(), text.begin() + static_cast<std::ptrdiff_t>(size));
            size += piece.size();
        } else {
            over = true;
        }
        return !over;
    }
    std::string_view held() const { return {text.data(), size}; }

private:
    std::array<char, kMost> text;
    std::size_t size = 0;
    bool over = false;
};

}  // namespace tabvane
