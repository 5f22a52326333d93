#pragma once

#include <string_view>

namespace tabvane {

// Whether a cell's text (UTF-8) is a number as spreadsheets export one: an
// optional sign; digits, in groups of three after a thousands separator
// (',', '.', space, no-break space or '\''), used alike throughout; an
// optional decimal part after '.' or ',' (not the thousands separator); an
// optional exponent; and an optional '%' or currency sign after it, or a
// currency sign before it, a space between allowed. Blanks around the text
// do not count. "2,10", "1.234,56", "-3e5", "12 %" and "€ 5" are numbers;
// "12-3", "1.2.3,4", "0x10" and dates are not.
bool isNumberText(std::string_view text);

}  // namespace tabvane
