/*
 * Makes values fit to print in messages by walking UTF-8 sequences and writing control characters
 * as escapes. appendVisible does the walk for both public functions. visibleText gives it no
 * limit. quotedValue caps the count at kQuotedCharacters and marks a cut with an ellipsis after
 * the closing quote.
 */
#include "text/quoted_value.h"

#include <array>
#include <cstdint>

namespace tabvane {
namespace {

// The length of the UTF-8 sequence that starts `text`, or 0 when it is none.
std::size_t sequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    // The length comes from the lead byte's range alone; a sequence that would run past the text's
    // end counts as none.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

std::string hexEscape(const char* prefix, unsigned value, int digits)
{
    static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string escape = prefix;
    // The top digit comes first: value 0x1b with 2 digits takes shift 4 then 0, giving 1 then b.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        escape += kDigits[(value >> shift) & 0xF];
    return escape;
}

// Appends the characters of `text` up to `limit` of them, visible; whether
// all of them fitted.
bool appendVisible(std::string& shown, std::string_view text, std::size_t limit)
{
    std::size_t characters = 0;
    while (!text.empty()) {
        // The check comes before each character, so a text of exactly limit characters still
        // returns true and one more returns false.
        if (characters++ == limit)
            return false;
        const std::size_t length = sequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // A stray byte still counts toward the limit as one character.
        if (length == 0) {  // not UTF-8: kept as it is, a character of its own
            shown += text[0];
            text.remove_prefix(1);
            continue;
        }
        if (lead == '\r')
            shown += "\\r";
        else if (lead == '\n')
            shown += "\\n";
        else if (lead == '\t')
            shown += "\\t";
        else if (lead < 0x20 || lead == 0x7F)
            shown += hexEscape("\\x", lead, 2);
        else if (lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)  // C1 controls
            shown += hexEscape("\\u00", static_cast<unsigned char>(text[1]), 2);
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace

std::string visibleText(std::string_view text)
{
    std::string shown;
    // npos as the limit is never reached by the count, so the whole text is shown.
    appendVisible(shown, text, std::string_view::npos);
    return shown;
}

std::string quotedValue(std::string_view value)
{
    std::string shown = "'";
    const bool whole = appendVisible(shown, value, kQuotedCharacters);
    // The ellipsis goes after the closing quote, so the quoted part stays exactly what was shown.
    shown += whole ? "'" : "'...";
    return shown;
}

}  // namespace tabvane
