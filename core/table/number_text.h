#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabvane {

// The pieces of a number cell as written, each a view into the cell's text.
struct NumberParts {
    bool negative = false;
    std::string_view prefix;  // a currency sign and the space after it
    std::string_view integer;  // the leading digits and their groups, separators included
    std::string_view separator;  // the thousands separator, empty for none
    std::size_t groups = 0;  // the groups of three after a separator
    char mark = 0;  // the decimal mark, '.' or ',', 0 for none
    std::string_view fraction;  // the digits after the mark
    bool exponentNegative = false;
    std::string_view exponent;  // the exponent's digits, empty for none
    std::string_view suffix;  // a '%' or currency sign after, with its space
};

// The one rule for what is a number, as spreadsheets export one: an
// optional sign; digits, in groups of three after a thousands separator
// (',', '.', space, no-break space or '\''), used alike throughout; an
// optional decimal part after '.' or ',' (not the thousands separator); an
// optional exponent; and an optional '%' or currency sign after it, or a
// currency sign before it, a space between allowed. Blanks around the text
// do not count. "2,10", "1.234,56", "-3e5", "12 %" and "€ 5" are numbers;
// "12-3", "1.2.3,4", "0x10" and dates are not. A lone ',' or '.' group
// ("1,234") is read as a group here; NumberReading decides it per column.
std::optional<NumberParts> readNumberText(std::string_view text);

// Whether readNumberText finds a number in `text`.
bool isNumberText(std::string_view text);

// Whether a cell holds nothing but spaces and tabs: no number, and the
// text a format gives an empty cell. Most cells start with something else.
inline bool isBlankCell(std::string_view text)
{
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

}  // namespace tabvane
