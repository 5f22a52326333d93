#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tabvane {

// The most characters of a value that a message quotes.
inline constexpr std::size_t kQuotedCharacters = 80;

// `text` with its control characters written as escapes (\r, \n, \t,
// \x1b, \u009b): a message shows what the text holds and cannot move or
// recolour a terminal. Bytes that are not UTF-8 stay as they are.
std::string visibleText(std::string_view text);

// A value as a message quotes it: in single quotes, visible, at most its
// first kQuotedCharacters characters and "..." after them.
std::string quotedValue(std::string_view value);

}  // namespace tabvane
