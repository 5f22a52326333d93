#pragma once

#include <string>
#include <string_view>

namespace tabvane::workbook {

// The text a spreadsheet shows for `value` under the number format `code`
// (as .xlsx files store it: "#,##0.00", "0%", "[$€-407]#,##0.00",
// "yyyy-mm-dd hh:mm", sections for positive;negative;zero;text). Dates and
// times are serial days of the 1900 system, or of the 1904 one. Colours
// and conditions are not shown; a fraction (# ?/?) shows as a decimal.
std::string formatNumber(std::string_view code, double value, bool system1904 = false);

// The text shown for a text cell under `code`: its text section with the
// text in place of @, or the text itself.
std::string formatText(std::string_view code, std::string_view text);

// The text of a number in the General format: up to 15 significant
// digits, no trailing zeros, 1E+15 and beyond in scientific form.
std::string generalNumber(double value);

// The code of a built-in format of .xlsx (its numFmtId); "General" for any
// id without one.
std::string_view builtInFormat(int id);

}  // namespace tabvane::workbook
