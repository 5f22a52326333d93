/*
 * Does exact decimal arithmetic on digit strings for totals. decimalOf turns scanned NumberParts
 * into digits and an exponent, and sum aligns two numbers at the smaller exponent and adds or
 * subtracts their magnitudes. rounded cuts digits to a number of places, rounding half away from
 * zero. Each public result passes through normalised, so digits have no leading zeros and zero has
 * neither digits nor sign.
 */
#include "table/decimal_number.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

void appendDigits(std::string& out, std::string_view text)
{
    for (const char c : text) {
        // Non-digits, such as group separators, are skipped.
        if (c >= '0' && c <= '9')
            out.push_back(c);
    }
}

// Leading zeros off; zero keeps no digits and no sign.
DecimalNumber normalised(DecimalNumber number)
{
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Zero keeps its places: "0.00" stays two places.
        number.digits.clear();
        number.negative = false;
        return number;
    }
    number.digits.erase(0, first);
    return number;
}

// |a| + |b| or |a| - |b| (|a| >= |b|), for digit strings at the same exponent.
std::string addDigits(const std::string& a, const std::string& b)
{
    std::string out;
    out.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    // The loop goes on while a carry is left, so 999 + 1 gives 1000.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        out.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Needs |a| >= |b|; the result can have leading zeros, as "100" - "1" gives "099", which
// normalised removes later.
std::string subtractDigits(const std::string& a, const std::string& b)
{
    std::string out;
    out.reserve(a.size());
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size())
            d -= b[b.size() - 1 - i] - '0';
        borrow = d < 0 ? 1 : 0;
        out.push_back(static_cast<char>('0' + (d + 10) % 10));
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Compares digit strings without leading zeros by value.
int compareDigits(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // At equal lengths, text order is numeric order.
    return a.compare(b);
}

}  // namespace

DecimalNumber decimalOf(const NumberParts& parts, DecimalMark reading)
{
    DecimalNumber number;
    number.negative = parts.negative;
    std::string_view integer = parts.integer;
    std::string_view fraction = parts.fraction;
    // "1,234" where ',' is the decimal mark: one and some thousandths.
    if (parts.mark == 0 && parts.groups == 1 && parts.separator.size() == 1 &&
        parts.separator.front() == decimalMarkChar(reading)) {
        // Example: "1,234" with comma decimals: fraction becomes "234", and removing ",234" leaves
        // integer "1", so the value is 1.234.
        fraction = integer.substr(integer.size() - 3);
        integer.remove_suffix(4);
    }
    appendDigits(number.digits, integer);
    appendDigits(number.digits, fraction);
    std::int64_t exponent = 0;
    for (const char c : parts.exponent) {
        // The cap is applied at each digit, so exponent * 10 stays far below the int64 limit.
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
    }
    // Example: "12.5e3" gives digits "125" and exponent 3 - 1 = 2, that is 12500.
    number.exponent = (parts.exponentNegative ? -exponent : exponent) - static_cast<std::int64_t>(fraction.size());
    return normalised(std::move(number));
}

DecimalNumber sum(const DecimalNumber& a, const DecimalNumber& b)
{
    // Both at the smaller exponent.
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    // Example: 1.5 (digits "15", exponent -1) plus 2 (digits "2", exponent 0): db becomes "20" and
    // the sum is "35" at -1, 3.5.
    std::string da = a.digits + std::string(static_cast<std::size_t>(a.exponent - exponent), '0');
    std::string db = b.digits + std::string(static_cast<std::size_t>(b.exponent - exponent), '0');
    DecimalNumber out;
    out.exponent = exponent;
    if (a.negative == b.negative) {
        out.digits = addDigits(da, db);
        out.negative = a.negative;
    } else {
        // A zero padded with zeros, such as "000", would break compareDigits, which needs no
        // leading zeros.
        da = normalised({false, da, 0}).digits;
        db = normalised({false, db, 0}).digits;
        const bool aLarger = compareDigits(da, db) >= 0;
        out.digits = aLarger ? subtractDigits(da, db) : subtractDigits(db, da);
        // Equal magnitudes give all zeros, which normalised turns into an unsigned zero.
        out.negative = aLarger ? a.negative : b.negative;
    }
    return normalised(std::move(out));
}

DecimalNumber rounded(DecimalNumber number, std::int64_t places)
{
    // A number already at `places` or coarser is returned as is, not padded: 2.5 to two places
    // stays 2.5.
    if (number.exponent >= -places)
        return number;
    // Drop `cut` digits from the right; the first dropped one decides.
    const std::int64_t cut = -places - number.exponent;
    const auto size = static_cast<std::int64_t>(number.digits.size());
    number.exponent = -places;
    // Even the first dropped digit is a zero below the number's digits: 0.004 to 0 places (cut 3,
    // size 1) is 0. When cut equals size, 0.5 still rounds to 1 below.
    if (cut > size) {
        number.digits.clear();
        return normalised(std::move(number));
    }
    const auto keep = static_cast<std::size_t>(size - cut);
    // Example: 2.675 to two places: digits "2675", exponent -3, cut 1, keep 3; the dropped '5'
    // turns "267" into "268".
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        // One more in the last kept digit: nines carry to the left, and
        // all nines become a one and zeros.
        std::size_t i = keep;
        while (i > 0 && number.digits[i - 1] == '9')
            number.digits[--i] = '0';
        if (i > 0)
            ++number.digits[i - 1];
        else
            number.digits.insert(number.digits.begin(), '1');
    }
    return normalised(std::move(number));
}

}  // namespace tabvane
