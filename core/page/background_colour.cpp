/*
 * Turns typed background text into either a stored value or the reason it is refused. Surrounding
 * blanks are trimmed first. Text starting with '#' and text that looks like hex digits go through
 * readDigits, and names accepted by isColorName are kept as typed when they fit in kBgcolorLength
 * characters.
 */
#include "page/background_colour.h"

#include "page/legacy_color.h"
#include "page/page_settings.h"

#include <algorithm>

namespace tabvane {
namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

BackgroundColour refused(std::string reason)
{
    return {{}, std::move(reason)};
}

// Six hexadecimal digits after an optional '#', or why `text` is not.
BackgroundColour readDigits(std::string_view typed, std::string_view digits)
{
    // The first character that is not a hex digit is reported before the length is checked, so
    // "#12G" names the G rather than the digit count.
    const auto wrong = std::find_if_not(digits.begin(), digits.end(), isHexDigit);
    if (wrong != digits.end()) {
        return refused(quoted(typed) + " is not a colour: " + quoted(std::string_view(&*wrong, 1)) +
                       " is not a hexadecimal digit (0-9, a-f)");
    }
    if (digits.size() != kBgcolorLength) {
        return refused(quoted(typed) + " has " + std::to_string(digits.size()) + " hexadecimal digits; a colour has " +
                       std::to_string(kBgcolorLength) + " (#RRGGBB or RRGGBB)");
    }
    return {std::string(digits), {}};
}

}  // namespace

BackgroundColour readBackgroundColour(std::string_view typed)
{
    constexpr std::string_view kBlanks = " \t\n\f\r";
    const std::size_t from = typed.find_first_not_of(kBlanks);
    // Blank or empty input returns a default-constructed BackgroundColour, with neither a value
    // nor a reason.
    if (from == std::string_view::npos)
        return {};
    const std::string_view text = typed.substr(from, typed.find_last_not_of(kBlanks) + 1 - from);
    if (text.starts_with('#'))
        return readDigits(text, text.substr(1));
    if (isColorName(text)) {
        if (text.size() > kBgcolorLength) {
            return refused(quoted(text) + " is longer than the " + std::to_string(kBgcolorLength) +
                           " characters a page's background holds; its digits are " +
                           legacyColor(text).value_or("#").substr(1));
        }
        return {std::string(text), {}};
    }
    // Text of the stored length, or text made only of hex digits, is read as digits; "12345" is
    // therefore refused for its digit count rather than as an unknown name.
    if (text.size() == kBgcolorLength || std::all_of(text.begin(), text.end(), isHexDigit))
        return readDigits(text, text);
    return refused(quoted(text) +
                   " is neither a colour's six hexadecimal digits (#RRGGBB or RRGGBB) nor a CSS colour name");
}

}  // namespace tabvane
