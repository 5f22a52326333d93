#include "table/number_formatting.h"

#include "table/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace tabvane {
namespace {

// The integer's digits, then `zeros` zeros, with `separator` between groups
// of three.
void appendGrouped(std::string& out, std::string_view digits, std::size_t zeros, std::string_view separator)
{
    const std::size_t size = digits.size() + zeros;
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0)
            out += separator;
        out.push_back(i < digits.size() ? digits[i] : '0');
    }
}

// The signs around a negative number's text in each style; red keeps the
// minus and is shown by the page.
struct NegativeSigns {
    std::string_view before;
    std::string_view after;
};

NegativeSigns negativeSigns(NegativeStyle style)
{
    switch (style) {
    case NegativeStyle::Sign:
        return {"\xE2\x88\x92", ""};
    case NegativeStyle::Parens:
        return {"(", ")"};
    case NegativeStyle::Red:
    case NegativeStyle::Minus:
        break;
    }
    return {"-", ""};
}

// The text around a number's digits that the format asks for, before and
// after.
void appendOpening(std::string& text, bool negative, const NumberFormat& format, FormattedNumber& out)
{
    if (negative) {
        out.red = format.negative == NegativeStyle::Red;
        text += negativeSigns(format.negative).before;
    }
    text += format.prefix;
}

void appendClosing(std::string& text, bool negative, const NumberFormat& format, std::string_view ownSuffix)
{
    if (format.percent != PercentStyle::None)
        text += '%';
    text += ownSuffix;
    text += format.suffix;
    if (negative)
        text += negativeSigns(format.negative).after;
}

// "000" to "999", for writing a number three digits at a time.
constexpr auto kThreeDigits = [] {
    std::array<char, 3000> digits{};
    for (std::size_t n = 0; n < 1000; ++n) {
        digits[n * 3] = static_cast<char>('0' + n / 100);
        digits[n * 3 + 1] = static_cast<char>('0' + n / 10 % 10);
        digits[n * 3 + 2] = static_cast<char>('0' + n % 10);
    }
    return digits;
}();

}  // namespace

std::optional<FormattedNumber> formatPlainCell(std::string_view cell, DecimalMark reading, const NumberFormat& format)
{
    FormattedNumber out;
    if (!formatPlainCellInto(out, cell, reading, format))
        return std::nullopt;
    return out;
}

bool formatPlainCellInto(FormattedNumber& out, std::string_view cell, DecimalMark reading, const NumberFormat& format)
{
    // An optional '-', digits, and the reading's mark with digits after it:
    // at most 18 digits in all, held in one integer.
    constexpr std::size_t kMostDigits = 18;
    // Affixes longer than this take the general road; the text is made on
    // the stack.
    constexpr std::size_t kMostAffixes = 64;
    if (format.prefix.size() + format.suffix.size() > kMostAffixes)
        return false;
    const char mark = decimalMarkChar(reading);
    const char* p = cell.data();
    const char* const cellEnd = p + cell.size();
    const bool minus = p != cellEnd && *p == '-';
    p += minus ? 1 : 0;
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::uint64_t mantissa = 0;  // wraps past 19 digits, which are refused below
    const char* const integerStart = p;
    for (; p != cellEnd && isDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    const auto integerDigits = static_cast<std::size_t>(p - integerStart);
    std::size_t fractionDigits = 0;
    if (p != cellEnd && *p == mark) {
        const char* const fractionStart = ++p;
        for (; p != cellEnd && isDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        fractionDigits = static_cast<std::size_t>(p - fractionStart);
        if (fractionDigits == 0)
            return false;
    }
    if (p != cellEnd || integerDigits == 0 || integerDigits + fractionDigits > kMostDigits)
        return false;

    // The value is mantissa × 10^-scale; percent moves the point two places
    // (zero has no digits to move).
    auto scale = static_cast<std::int64_t>(fractionDigits);
    if (format.percent == PercentStyle::Scaled && mantissa != 0)
        scale -= 2;
    const std::int64_t places = format.places != kPlacesAsWritten
                                    ? std::clamp<std::int64_t>(format.places, 0, kMostPlaces)
                                    : std::max<std::int64_t>(scale, 0);
    if (scale > places) {  // rounded half away from zero on the digits
        // The first digit dropped decides; one place at a time, as a
        // division by a power that is not known here costs more than a few
        // by ten.
        for (auto dropped = scale - places; dropped > 1; --dropped)
            mantissa /= 10;
        const bool up = mantissa % 10 >= 5;
        mantissa = mantissa / 10 + (up ? 1 : 0);
        scale = places;
    }
    const bool negative = minus && mantissa != 0;

    // Written from the right: the closing signs, the places, the grouped
    // integer (the digits before the point, then the zeros percent added),
    // the opening signs.
    std::array<char, 256> text;
    char* at = text.end();
    const auto put = [&at](std::string_view piece) {
        at -= piece.size();
        std::copy(piece.begin(), piece.end(), at);
    };
    const NegativeSigns signs = negative ? negativeSigns(format.negative) : NegativeSigns{};
    put(signs.after);
    put(format.suffix);
    if (format.percent != PercentStyle::None)
        *--at = '%';
    std::uint64_t integer = mantissa;
    if (places > 0) {
        // The digits after the point (scale <= places here; below zero when
        // percent moved the point past them), then zeros up to the places.
        const auto placesWritten = static_cast<std::size_t>(std::max<std::int64_t>(scale, 0));
        at -= static_cast<std::size_t>(places) - placesWritten;
        std::fill_n(at, static_cast<std::size_t>(places) - placesWritten, '0');
        for (std::size_t d = 0; d < placesWritten; ++d) {
            *--at = static_cast<char>('0' + integer % 10);
            integer /= 10;
        }
        *--at = decimalMarkChar(format.mark);
    }
    const std::string_view separator = groupingText(format.grouping);
    const auto group = [&separator, &put, &at] {
        if (separator.size() == 1)
            *--at = separator[0];
        else
            put(separator);
    };
    // The zeros percent added come first from the right, in their groups;
    // then the digits, three at a time while more follow.
    std::size_t written = 0;
    for (std::size_t zeros = scale < 0 ? static_cast<std::size_t>(-scale) : 0; zeros > 0; --zeros, ++written) {
        if (written > 0 && written % 3 == 0)
            group();
        *--at = '0';
    }
    for (; written % 3 != 0 && integer >= 10; ++written, integer /= 10)
        *--at = static_cast<char>('0' + integer % 10);
    if (written > 0 && written % 3 == 0 && integer > 0)
        group();
    while (integer >= 1000) {
        const auto three = static_cast<std::size_t>(integer % 1000) * 3;
        integer /= 1000;
        at -= 3;
        std::copy_n(kThreeDigits.begin() + static_cast<std::ptrdiff_t>(three), 3, at);
        group();
    }
    do {  // the leading group: one to three digits
        *--at = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer > 0);
    put(format.prefix);
    put(signs.before);
    out.red = negative && format.negative == NegativeStyle::Red;
    out.text.assign(at, static_cast<std::size_t>(text.end() - at));
    return true;
}

std::optional<FormattedNumber> formatNumber(DecimalNumber value, const NumberFormat& format, const NumberParts& own)
{
    const bool ownPercent = own.suffix.find('%') != std::string_view::npos;
    if (format.percent == PercentStyle::Scaled && !ownPercent && !value.digits.empty())
        value.exponent += 2;
    const bool fixed = format.places != kPlacesAsWritten;
    const std::int64_t places = fixed ? std::clamp<std::int64_t>(format.places, 0, kMostPlaces) : value.places();
    if (places > kMostWrittenDigits)
        return std::nullopt;
    value = rounded(std::move(value), places);
    if (value.digits.empty())
        value.exponent = std::min<std::int64_t>(value.exponent, 0);  // zero: no digits to shift
    const auto size = static_cast<std::int64_t>(value.digits.size());
    const std::int64_t integerDigits = size + value.exponent;
    if (integerDigits > kMostWrittenDigits)
        return std::nullopt;

    // The digits before the point (those written, then zeros), and after it
    // (zeros, those written, then zeros up to the places).
    const std::string_view digits = value.digits;
    const auto written = static_cast<std::size_t>(std::clamp<std::int64_t>(integerDigits, 0, size));
    const std::string_view integer = integerDigits > 0 ? digits.substr(0, written) : std::string_view("0");
    const auto integerZeros = static_cast<std::size_t>(std::max<std::int64_t>(value.exponent, 0));
    std::size_t fractionLead = 0;
    std::string_view fraction;
    if (value.exponent < 0) {
        fractionLead = static_cast<std::size_t>(std::max<std::int64_t>(0, -integerDigits));
        fraction = digits.substr(written);
    }
    const std::size_t fractionSize = fractionLead + fraction.size();
    const std::size_t fractionTrail =
        static_cast<std::int64_t>(fractionSize) < places ? static_cast<std::size_t>(places) - fractionSize : 0;

    // The cell's own signs stay unless the format brings its own.
    const bool ownAffixes = format.prefix.empty() && format.suffix.empty();
    std::string_view ownSuffix = ownAffixes ? own.suffix : std::string_view();
    if (ownPercent)
        ownSuffix = format.percent != PercentStyle::None ? std::string_view() : ownAffixes ? own.suffix : "%";

    FormattedNumber out;
    std::string& text = out.text;
    const std::string_view separator = groupingText(format.grouping);
    const std::size_t integerSize = integer.size() + integerZeros;
    text.reserve(4 + format.prefix.size() + own.prefix.size() + integerSize + integerSize / 3 * separator.size() +
                 fractionSize + fractionTrail + ownSuffix.size() + format.suffix.size());
    const bool negative = value.negative;
    appendOpening(text, negative, format, out);
    if (ownAffixes)
        text += own.prefix;
    appendGrouped(text, integer, integerZeros, separator);
    if (fractionSize + fractionTrail > 0) {
        text += decimalMarkChar(format.mark);
        text.append(fractionLead, '0');
        text += fraction;
        text.append(fractionTrail, '0');
    }
    appendClosing(text, negative, format, ownSuffix);
    return out;
}

std::optional<FormattedNumber> formatCell(std::string_view cell, DecimalMark reading, const NumberFormat& format)
{
    if (isBlankCell(cell))
        return format.empty.empty() ? std::nullopt : std::optional<FormattedNumber>({format.empty, false});
    const std::optional<NumberParts> parts = readNumberText(cell);
    if (!parts)
        return std::nullopt;
    return formatNumber(decimalOf(*parts, reading), format, *parts);
}

}  // namespace tabvane
