#pragma once

#include <cstddef>
#include <string>

namespace tabvane {

enum class PageAlign { Left, Center, Right };

// The longest background colour text, in characters: the six of a colour's
// hexadecimal digits, or a name that fits them.
inline constexpr std::size_t kBgcolorLength = 6;

// The page-level settings, as the window's controls hold them.
struct PageSettings {
    std::string title;
    std::string bgcolor = "FFFFFF";
    PageAlign align = PageAlign::Center;
    bool border = false;
    // The character set the page states; when empty, it follows the text
    // (charsetToState).
    std::string charset = {};
};

}  // namespace tabvane
