#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// The colour a browser takes from a BGCOLOR attribute holding `text` (the
// HTML rules for a legacy colour value: a named colour, "#rgb", or any text
// read as hex digits), as "#rrggbb"; nothing when no colour applies (an
// empty text or "transparent").
std::optional<std::string> legacyColor(std::string_view text);

// True when `text` is a CSS colour's name, in any case.
bool isColorName(std::string_view text);

}  // namespace tabvane
