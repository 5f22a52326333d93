#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// What a typed background colour becomes on the page: the text its BGCOLOR
// holds, or why it holds none of it.
struct BackgroundColour {
    std::string text;  // when accepted: six hexadecimal digits, a colour's name, or nothing
    std::string refusal;  // when refused, the reason; empty otherwise

    bool accepted() const { return refusal.empty(); }
};

// Reads a colour as a person types it: "#RRGGBB" or "RRGGBB" (written as
// the six digits), or a CSS colour name that fits the page's
// kBgcolorLength characters (written as typed). Blanks around it do not
// count; an empty text states no colour. Anything else is refused, never
// cut to fit.
BackgroundColour readBackgroundColour(std::string_view typed);

}  // namespace tabvane
