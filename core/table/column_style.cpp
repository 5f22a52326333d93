/*
 * Writes the CSS for a column's look. columnDeclarations joins text-align with the family from
 * cssFontFamily, the size keyword from cssFontSize and the bold, italic and tabular-figure flags.
 * A family or size that cannot be written is left out. cssFontFamily splits the face at commas and
 * checks each name with isFamilyName and isIdentifier. It writes generic families bare and all
 * other names as quoted CSS strings.
 */
#include "table/column_style.h"

#include <array>

namespace tabvane {
namespace {

// Same order as kSizeChoices, so the reset index 4 gives "medium".
constexpr std::array<std::string_view, kSizeChoiceCount> kCssSizes = {"xxx-large", "xx-large", "x-large", "large",
                                                                      "medium",    "small",    "x-small"};

constexpr std::string_view kGenericFamilies[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"};

constexpr std::string_view kBlanks = " \t\r\n\f";

std::string_view trimmed(std::string_view s)
{
    const std::size_t from = s.find_first_not_of(kBlanks);
    if (from == std::string_view::npos)
        return {};
    // Example: "  Arial " starts at 2 and its last non-blank is 6, giving the 5 bytes "Arial".
    return s.substr(from, s.find_last_not_of(kBlanks) + 1 - from);
}

bool isNameByte(unsigned char b)
{
    // Bytes from 0x80 up count as name bytes, so UTF-8 names with accented letters pass.
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
           b >= 0x80;
}

// A CSS identifier without escapes: name bytes, not starting with a digit
// or with '-' and a digit.
bool isIdentifier(std::string_view word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    // A lone "-" or "-" before a digit, as in "-2x", is not an identifier.
    if (word[0] == '-' && (word.size() == 1 || (word[1] >= '0' && word[1] <= '9')))
        return false;
    for (char c : word) {
        if (!isNameByte(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// A family name of plain words: identifiers separated by blanks.
bool isFamilyName(std::string_view name)
{
    while (!name.empty()) {
        const std::size_t end = name.find_first_of(kBlanks);
        if (!isIdentifier(name.substr(0, end)))
            return false;
        if (end == std::string_view::npos)
            break;
        // Trimming the rest skips any run of blanks, so "Times New Roman" is checked as three
        // identifiers.
        name = trimmed(name.substr(end));
    }
    return true;
}

// A CSS string; a quote, a backslash or '<' cannot end the string or the
// style element.
void appendCssString(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            // Hex escapes end with a space so that a following hex letter is not read as part of
            // the escape.
            out += "\\22 ";
            break;
        case '\\':
            out += "\\5c ";
            break;
        case '<':
            out += "\\3c ";
            break;
        default:
            out += c;
            break;
        }
    }
    out += '"';
}

bool isGeneric(std::string_view name)
{
    for (std::string_view generic : kGenericFamilies) {
        if (name == generic)
            return true;
    }
    return false;
}

}  // namespace

std::string_view cssFontSize(int index)
{
    if (index < 0 || index >= kSizeChoiceCount)
        return {};
    return kCssSizes[static_cast<std::size_t>(index)];
}

std::string cssFontFamily(std::string_view face)
{
    std::string family;
    for (;;) {
        const std::size_t comma = face.find(',');
        const std::string_view name = trimmed(face.substr(0, comma));
        // isFamilyName accepts an empty name, so the empty test is needed; an empty entry, as in
        // "Arial,,serif" or a trailing comma, rejects the whole face.
        if (!isFamilyName(name) || name.empty())
            return {};
        if (!family.empty())
            family += ',';
        // Generic keywords stay unquoted; quoted, "serif" would name a font called serif.
        if (isGeneric(name))
            family += name;
        else
            appendCssString(family, name);
        if (comma == std::string_view::npos)
            return family;
        face.remove_prefix(comma + 1);
    }
}

std::string columnDeclarations(const ColumnAttributes& column, bool tabularFigures)
{
    std::string out = "text-align:";
    // Any value other than center or right, unknown ones included, is written as left.
    out += column.align == AlignCenter ? "center" : column.align == AlignRight ? "right" : "left";
    const std::string family = cssFontFamily(column.face);
    if (!family.empty())
        out.append(";font-family:").append(family);
    const std::string_view size = cssFontSize(column.size);
    if (!size.empty())
        out.append(";font-size:").append(size);
    if (column.bold)
        out += ";font-weight:bold";
    if (column.italic)
        out += ";font-style:italic";
    if (tabularFigures)
        out += ";font-variant-numeric:tabular-nums";
    return out;
}

}  // namespace tabvane
