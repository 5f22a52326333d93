#pragma once

#include <string>

namespace tabvane {

enum class PageAlign { Left, Center, Right };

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
