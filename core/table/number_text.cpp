#include "table/number_text.h"

namespace tabvane {
namespace {

// Currency signs: $, and in UTF-8 ¢ £ ¤ ¥ and the block U+20A0..U+20CF
// (€, ₹, ₽, ₩, ...).
std::size_t currencyLength(std::string_view s)
{
    if (s.starts_with('$'))
        return 1;
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC2) {
        const auto b = static_cast<unsigned char>(s[1]);
        if (b >= 0xA2 && b <= 0xA5)
            return 2;
    }
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xE2 && static_cast<unsigned char>(s[1]) == 0x82) {
        const auto b = static_cast<unsigned char>(s[2]);
        if (b >= 0xA0 && b <= 0xBF)
            return 3;
    }
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xE2 && static_cast<unsigned char>(s[1]) == 0x83) {
        const auto b = static_cast<unsigned char>(s[2]);
        if (b <= 0x8F)
            return 3;
    }
    return 0;
}

// A space, a no-break space (U+00A0) or a narrow no-break space (U+202F).
std::size_t spaceLength(std::string_view s)
{
    if (s.starts_with(' '))
        return 1;
    if (s.starts_with("\xC2\xA0"))
        return 2;
    if (s.starts_with("\xE2\x80\xAF"))
        return 3;
    return 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view s)
{
    std::size_t n = 0;
    while (n < s.size() && isDigit(s[n]))
        ++n;
    return n;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The thousands separator at the start of `s`: its length, 0 for none.
std::size_t separatorLength(std::string_view s)
{
    if (s.starts_with(',') || s.starts_with('.') || s.starts_with('\''))
        return 1;
    return spaceLength(s);
}

// The digits of a number with its optional grouping and decimal part,
// taken from the start of `s` into `parts`; false when `s` does not start so.
bool takeMantissa(std::string_view& s, NumberParts& parts)
{
    const std::size_t lead = digitRun(s);
    if (lead == 0)
        return false;
    std::string_view rest = s.substr(lead);
    // Groups of three after one separator, the same one throughout.
    std::string_view separator;
    std::size_t groups = 0;
    if (lead <= 3) {
        std::string_view grouped = rest;
        for (;;) {
            const std::size_t length = separatorLength(grouped);
            if (length == 0 || (!separator.empty() && grouped.substr(0, length) != separator))
                break;
            const std::string_view after = grouped.substr(length);
            if (digitRun(after) != 3)
                break;
            separator = grouped.substr(0, length);
            grouped = after.substr(3);
            ++groups;
        }
        // A lone ',' or '.' group ("1,234") may as well be a decimal part;
        // both read as a number, so the grouping is taken.
        rest = grouped;
    }
    parts.integer = s.substr(0, s.size() - rest.size());
    parts.separator = separator;
    parts.groups = groups;
    if ((rest.starts_with('.') || rest.starts_with(',')) && rest.substr(0, 1) != separator) {
        const std::size_t decimals = digitRun(rest.substr(1));
        if (decimals == 0)
            return false;
        parts.mark = rest.front();
        parts.fraction = rest.substr(1, decimals);
        rest.remove_prefix(1 + decimals);
    }
    s = rest;
    return true;
}

// Takes a sign, if there is one: true for a minus.
bool takeSign(std::string_view& s)
{
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        return false;
    }
    if (s.starts_with('-')) {
        s.remove_prefix(1);
        return true;
    }
    if (s.starts_with("\xE2\x88\x92")) {  // U+2212 MINUS SIGN
        s.remove_prefix(3);
        return true;
    }
    return false;
}

// A currency sign and the space that may follow it.
bool takeCurrencyPrefix(std::string_view& s)
{
    const std::size_t length = currencyLength(s);
    if (length == 0)
        return false;
    s.remove_prefix(length);
    s.remove_prefix(spaceLength(s));
    return true;
}

}  // namespace

std::optional<NumberParts> readNumberText(std::string_view text)
{
    std::string_view s = trimmed(text);
    NumberParts parts;
    // Sign and currency sign in either order: "-€5", "€ -5".
    parts.negative = takeSign(s);
    const std::string_view beforePrefix = s;
    const bool prefixed = takeCurrencyPrefix(s);
    if (prefixed) {
        parts.prefix = beforePrefix.substr(0, beforePrefix.size() - s.size());
        parts.negative = takeSign(s) || parts.negative;
    }
    if (!takeMantissa(s, parts))
        return std::nullopt;
    if (s.starts_with('e') || s.starts_with('E')) {
        std::string_view exponent = s.substr(1);
        parts.exponentNegative = takeSign(exponent);
        const std::size_t digits = digitRun(exponent);
        if (digits == 0)
            return std::nullopt;
        parts.exponent = exponent.substr(0, digits);
        s = exponent.substr(digits);
    }
    if (s.empty())
        return parts;
    if (prefixed)
        return std::nullopt;  // one sign beside a number, before or after it
    // A '%' or a currency sign after, with a space before it allowed.
    const std::string_view suffix = s;
    s.remove_prefix(spaceLength(s));
    const std::size_t currency = currencyLength(s);
    if (s != "%" && (currency == 0 || currency != s.size()))
        return std::nullopt;
    parts.suffix = suffix;
    return parts;
}

bool isNumberText(std::string_view text)
{
    return readNumberText(text).has_value();
}

}  // namespace tabvane
