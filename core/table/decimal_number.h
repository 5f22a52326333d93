#pragma once

#include "table/number_format.h"
#include "table/number_text.h"

#include <cstdint>
#include <string>

namespace tabvane {

// A number in decimal, exactly: (-1 if negative) × digits × 10^exponent.
// The digits have no leading zeros; zero has none at all. Trailing zeros
// stay, so "2.50" keeps its two places.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
    // The places after the decimal point as written.
    std::int64_t places() const { return exponent < 0 ? -exponent : 0; }

    bool operator==(const DecimalNumber&) const = default;
};

// The number a cell's parts stand for, its decimal mark read as `reading`
// says where the cell alone does not tell: a lone group after the reading's
// mark ("1,234" with comma decimals) is the decimal part. Exponents beyond
// ±10^15 are held at that.
DecimalNumber decimalOf(const NumberParts& parts, DecimalMark reading);

// The exact sum.
DecimalNumber sum(const DecimalNumber& a, const DecimalNumber& b);

// Rounded to `places` after the point, half away from zero, on the digits
// themselves: 2.675 is 2.68, -0.005 is -0.01. A result of zero has no sign.
DecimalNumber rounded(DecimalNumber number, std::int64_t places);

}  // namespace tabvane
