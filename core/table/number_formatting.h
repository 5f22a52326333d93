#pragma once

#include "table/decimal_number.h"
#include "table/number_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// A cell's text as its column's format writes it; `negative` when it is to
// show in red.
struct FormattedNumber {
    std::string text;
    bool red = false;

    bool operator==(const FormattedNumber&) const = default;
};

// No number is written with more digits than this; a cell that would be is
// left as written.
inline constexpr std::int64_t kMostWrittenDigits = 4096;

// `number` written in `format`, with the cell's own currency or percent
// sign (`own`, when the format has none of its own). Nothing when it would
// take more than kMostWrittenDigits digits.
std::optional<FormattedNumber> formatNumber(DecimalNumber number, const NumberFormat& format,
                                            const NumberParts& own = {});

// The common cell, a plain decimal ("-1234.5", "42" with up to 18 digits
// and the reading's mark), written as formatCell writes it but read and
// rounded in one integer, with no copy of its digits. Nothing for any other
// cell, which takes formatCell's road.
std::optional<FormattedNumber> formatPlainCell(std::string_view cell, DecimalMark reading, const NumberFormat& format);
// The same into `out`, whose text keeps its room from cell to cell; false
// (and `out` unspecified) for a cell that is not plain.
bool formatPlainCellInto(FormattedNumber& out, std::string_view cell, DecimalMark reading, const NumberFormat& format);

// A cell of a column with `format`, read with the column's decimal mark:
// a number cell written in the format, a blank one as the format's empty
// text (when it has one). Nothing for a cell to be written as it stands.
std::optional<FormattedNumber> formatCell(std::string_view cell, DecimalMark reading, const NumberFormat& format);

}  // namespace tabvane
