#pragma once

#include <string>
#include <string_view>

namespace tabvane {

inline constexpr std::string_view kSemicolon = ";";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kComma = ",";  // comma CSV, with quotes

// ";" for a path whose extension is ".skv" in any letter case, "," (comma
// CSV with quotes) for ".csv", TAB otherwise.
// The extension starts at the last full stop, unless a backslash or a colon
// comes after it; a forward slash is an ordinary character.
std::string delimiterFor(std::string_view path);

}  // namespace tabvane
