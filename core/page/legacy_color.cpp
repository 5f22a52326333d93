/*
 * Turns the text of a BGCOLOR attribute into the "#rrggbb" colour a browser would show, following
 * the HTML legacy colour rules, and answers whether a text names a CSS colour. legacyColor trims
 * blanks, then tries "transparent", the "#rgb" form and the name table, in that order, and only
 * then reads the text as hex digits. In that last step hexDigitsOf maps the text to one digit per
 * UTF-16 unit, the digits are split into three equal parts, and each part gives one channel. Each
 * route that yields a colour ends in hexText, so every colour returned has the same lowercase
 * form.
 */
#include "page/legacy_color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tabvane {
namespace {

// One row of the name table: a lowercase name and its colour packed as 0xRRGGBB, which hexText
// reads back.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The CSS named colours.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Called only on hex digits: OR-ing 0x20 turns 'A'..'F' into 'a'..'f', so both cases give
    // 10..15.
    return (c | 0x20) - 'a' + 10;
}

char lower(char c)
{
    // Only ASCII letters change, so the bytes of UTF-8 sequences compare as they stand.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first, so no name matches a text that merely starts with it.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string hexText(std::uint32_t rgb)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    // Six nibbles from the top of the low 24 bits, and higher bits are ignored; for example,
    // 0x0a0b0c gives "#0a0b0c".
    for (int shift = 20; shift >= 0; shift -= 4)
        out += kDigits[(rgb >> shift) & 0xF];
    return out;
}

// The text as UTF-16 code units would count it, each unit that is not an
// ASCII hex digit replaced by '0'; bytes that are not UTF-8 count one each.
std::string hexDigitsOf(std::string_view text)
{
    std::string digits;
    // The cap of 128 digits is checked before each character, so a four-byte sequence may push the
    // count to 129, which the resize below cuts back.
    for (std::size_t i = 0; i < text.size() && digits.size() < 128;) {
        const auto b = static_cast<unsigned char>(text[i]);
        // This is the length that a lead byte announces. A sequence that runs past the end, or
        // that holds a byte that is not a continuation byte, falls back to a single byte.
        std::size_t length = b < 0x80 ? 1 : b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
        if (i + length > text.size())
            length = 1;
        for (std::size_t j = 1; j < length; ++j) {
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
                length = 1;
        }
        if (length == 1)
            digits += isHex(text[i]) ? text[i] : '0';
        else
            digits += length == 4 ? "00" : "0";
        i += length;
    }
    digits.resize(std::min<std::size_t>(digits.size(), 128));
    return digits;
}

}  // namespace

// A linear search over the table, with ASCII letters compared without case.
bool isColorName(std::string_view text)
{
    return std::any_of(std::begin(kNamedColors), std::end(kNamedColors),
                       [text](const NamedColor& named) { return equalsIgnoringCase(text, named.name); });
}

std::optional<std::string> legacyColor(std::string_view text)
{
    // Only a text that is empty before trimming gives nothing. A text of blanks alone is trimmed
    // to empty and ends as "#000000" further down.
    if (text.empty())
        return std::nullopt;
    constexpr std::string_view kBlanks = " \t\n\f\r";
    const std::size_t from = text.find_first_not_of(kBlanks);
    text = from == std::string_view::npos ? std::string_view()
                                          : text.substr(from, text.find_last_not_of(kBlanks) + 1 - from);
    if (equalsIgnoringCase(text, "transparent"))
        return std::nullopt;
    // Each digit is repeated, which multiplying by 17 does, so "#abc" gives 0xaa, 0xbb, 0xcc and
    // "#aabbcc".
    if (text.size() == 4 && text[0] == '#' && isHex(text[1]) && isHex(text[2]) && isHex(text[3])) {
        std::uint32_t rgb = 0;
        for (int i = 1; i <= 3; ++i)
            rgb = rgb << 8 | static_cast<std::uint32_t>(hexValue(text[static_cast<std::size_t>(i)]) * 17);
        return hexText(rgb);
    }
    for (const NamedColor& named : kNamedColors) {
        if (equalsIgnoringCase(text, named.name))
            return hexText(named.rgb);
    }
    // A leading '#' is dropped before the digits are read, and any other character that is not a
    // hex digit reads as '0'.
    std::string digits = hexDigitsOf(text.starts_with('#') ? text.substr(1) : text);
    if (digits.empty())
        return hexText(0);
    // Zeros pad the digits to a multiple of three: "1234567" becomes "123456700", with parts
    // "123", "456" and "700".
    while (digits.size() % 3 != 0)
        digits += '0';
    // Three equal parts; of each, at most its last eight digits count.
    const std::size_t part = digits.size() / 3;
    // A part longer than eight keeps its last eight digits, and each channel then reads at most
    // two digits, so it stays within one byte. The stripping of shared zeros stops at two digits
    // per part: "00a00b00c" loses one zero from each part and gives "#0a0b0c".
    std::size_t skip = part > 8 ? part - 8 : 0;
    // Leading zeros shared by all three parts go, down to two digits.
    while (part - skip > 2 && digits[skip] == '0' && digits[part + skip] == '0' && digits[2 * part + skip] == '0')
        ++skip;
    std::uint32_t rgb = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        const std::size_t at = p * part + skip;
        int value = hexValue(digits[at]);
        // Each channel is the first two digits left in its part, or the only digit when a part has
        // one. "123456700" gives 12, 45 and 70, so "#124570". "abc" has one-digit parts and gives
        // "#0a0b0c", unlike the "#aabbcc" of "#abc".
        if (part - skip >= 2)
            value = value * 16 + hexValue(digits[at + 1]);
        rgb = rgb << 8 | static_cast<std::uint32_t>(value);
    }
    return hexText(rgb);
}

}  // namespace tabvane
