#include "table/number_formatting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace tabvane {
namespace {

bool blank(std::string_view s)
{
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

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

// The text around a number's digits that the format asks for, before and
// after; one home for both roads.
void appendOpening(std::string& text, bool negative, const NumberFormat& format, FormattedNumber& out)
{
    if (negative) {
        switch (format.negative) {
        case NegativeStyle::Sign:
            text += "\xE2\x88\x92";
            break;
        case NegativeStyle::Parens:
            text += '(';
            break;
        case NegativeStyle::Red:
            out.red = true;
            text += '-';
            break;
        case NegativeStyle::Minus:
            text += '-';
            break;
        }
    }
    text += format.prefix;
}

void appendClosing(std::string& text, bool negative, const NumberFormat& format, std::string_view ownSuffix)
{
    if (format.percent != PercentStyle::None)
        text += '%';
    text += ownSuffix;
    text += format.suffix;
    if (negative && format.negative == NegativeStyle::Parens)
        text += ')';
}

constexpr std::array<std::uint64_t, 20> kPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

}  // namespace

std::optional<FormattedNumber> formatPlainCell(std::string_view cell, DecimalMark reading, const NumberFormat& format)
{
    // An optional '-', digits, and the reading's mark with digits after it:
    // at most 18 digits in all, held in one integer.
    constexpr std::size_t kMostDigits = 18;
    const char mark = decimalMarkChar(reading);
    std::size_t i = 0;
    const bool minus = !cell.empty() && cell[0] == '-';
    i += minus ? 1 : 0;
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
    bool afterMark = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            (afterMark ? fractionDigits : integerDigits) += 1;
        } else if (c == mark && !afterMark && integerDigits > 0) {
            afterMark = true;
        } else {
            return std::nullopt;
        }
    }
    if (integerDigits == 0 || (afterMark && fractionDigits == 0) || digits > kMostDigits)
        return std::nullopt;

    // The value is mantissa × 10^-scale; percent moves the point two places
    // (zero has no digits to move).
    auto scale = static_cast<std::int64_t>(fractionDigits);
    if (format.percent == PercentStyle::Scaled && mantissa != 0)
        scale -= 2;
    const std::int64_t places = format.places != kPlacesAsWritten
                                    ? std::clamp<std::int64_t>(format.places, 0, kMostPlaces)
                                    : std::max<std::int64_t>(scale, 0);
    if (scale > places) {  // rounded half away from zero on the digits
        const auto dropped = static_cast<std::size_t>(scale - places);
        if (dropped >= kPowers.size()) {
            mantissa = 0;
        } else {
            const std::uint64_t unit = kPowers[dropped];
            const bool up = mantissa % unit >= unit / 2;
            mantissa = mantissa / unit + (up ? 1 : 0);
        }
        scale = places;
    }
    char written[24];
    const auto end = std::to_chars(written, written + sizeof written, mantissa).ptr;
    std::string_view number(written, static_cast<std::size_t>(end - written));
    const std::size_t integerZeros = scale < 0 ? static_cast<std::size_t>(-scale) : 0;
    const std::size_t fractionSize = scale > 0 ? static_cast<std::size_t>(scale) : 0;
    std::string_view integer = "0";
    std::size_t fractionLead = 0;
    std::string_view fraction;
    if (number.size() > fractionSize) {
        integer = number.substr(0, number.size() - fractionSize);
        fraction = number.substr(number.size() - fractionSize);
    } else {
        fractionLead = fractionSize - number.size();
        fraction = number;
    }
    const std::size_t fractionTrail =
        static_cast<std::int64_t>(fractionSize) < places ? static_cast<std::size_t>(places) - fractionSize : 0;

    // The digits, the separators and the mark gathered on the stack, and
    // the text made in one piece with the format's signs around them.
    const bool negative = minus && mantissa != 0;
    const std::string_view separator = groupingText(format.grouping);
    std::array<char, 128> body;  // 20 digits, 6 separators of 3 bytes, the mark, 17 places
    std::size_t used = 0;
    const auto put = [&body, &used](std::string_view piece) {
        std::copy(piece.begin(), piece.end(), body.begin() + static_cast<std::ptrdiff_t>(used));
        used += piece.size();
    };
    const std::size_t integerSize = integer.size() + integerZeros;
    std::size_t untilSeparator = integerSize % 3 == 0 ? 3 : integerSize % 3;
    for (std::size_t k = 0; k < integerSize; ++k) {
        if (untilSeparator == 0) {
            put(separator);
            untilSeparator = 3;
        }
        body[used++] = k < integer.size() ? integer[k] : '0';
        --untilSeparator;
    }
    if (fractionSize + fractionTrail > 0) {
        body[used++] = decimalMarkChar(format.mark);
        std::fill_n(body.begin() + static_cast<std::ptrdiff_t>(used), fractionLead, '0');
        used += fractionLead;
        put(fraction);
        std::fill_n(body.begin() + static_cast<std::ptrdiff_t>(used), fractionTrail, '0');
        used += fractionTrail;
    }
    FormattedNumber out;
    std::string& text = out.text;
    text.reserve(used + format.prefix.size() + format.suffix.size() + 4);
    appendOpening(text, negative, format, out);
    text.append(body.data(), used);
    appendClosing(text, negative, format, {});
    return out;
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
    if (blank(cell))
        return format.empty.empty() ? std::nullopt : std::optional<FormattedNumber>({format.empty, false});
    const std::optional<NumberParts> parts = readNumberText(cell);
    if (!parts)
        return std::nullopt;
    return formatNumber(decimalOf(*parts, reading), format, *parts);
}

}  // namespace tabvane
