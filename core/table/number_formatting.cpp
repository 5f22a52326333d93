#include "table/number_formatting.h"

#include <algorithm>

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

}  // namespace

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
    if (ownAffixes)
        text += own.prefix;
    appendGrouped(text, integer, integerZeros, separator);
    if (fractionSize + fractionTrail > 0) {
        text += decimalMarkChar(format.mark);
        text.append(fractionLead, '0');
        text += fraction;
        text.append(fractionTrail, '0');
    }
    if (format.percent != PercentStyle::None)
        text += '%';
    text += ownSuffix;
    text += format.suffix;
    if (negative && format.negative == NegativeStyle::Parens)
        text += ')';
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
