#include "table/number_formatting.h"

#include <algorithm>

namespace tabvane {
namespace {

bool blank(std::string_view s)
{
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

// The integer digits with `separator` between groups of three.
void appendGrouped(std::string& out, std::string_view digits, std::string_view separator)
{
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out.push_back(digits[i]);
    }
}

}  // namespace

std::optional<FormattedNumber> formatNumber(const DecimalNumber& number, const NumberFormat& format,
                                            const NumberParts& own)
{
    const bool ownPercent = own.suffix.find('%') != std::string_view::npos;
    DecimalNumber value = number;
    if (format.percent == PercentStyle::Scaled && !ownPercent && !value.digits.empty())
        value.exponent += 2;
    const bool fixed = format.places != kPlacesAsWritten;
    const std::int64_t places = fixed ? std::clamp<std::int64_t>(format.places, 0, kMostPlaces) : value.places();
    if (places > kMostWrittenDigits)
        return std::nullopt;
    value = rounded(value, places);
    if (value.digits.empty())
        value.exponent = std::min<std::int64_t>(value.exponent, 0);  // zero: no digits to shift
    const auto size = static_cast<std::int64_t>(value.digits.size());
    const std::int64_t integerDigits = size + value.exponent;
    if (integerDigits > kMostWrittenDigits)
        return std::nullopt;

    // The digits before and after the point.
    std::string integer;
    std::string fraction;
    if (integerDigits > 0) {
        integer = value.digits.substr(0, static_cast<std::size_t>(std::min(size, integerDigits)));
        if (value.exponent > 0)
            integer.append(static_cast<std::size_t>(value.exponent), '0');
    } else {
        integer = "0";
    }
    if (value.exponent < 0) {
        fraction.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, -integerDigits)), '0');
        fraction += value.digits.substr(static_cast<std::size_t>(std::max<std::int64_t>(0, integerDigits)));
    }
    if (static_cast<std::int64_t>(fraction.size()) < places)
        fraction.append(static_cast<std::size_t>(places) - fraction.size(), '0');

    // The cell's own signs stay unless the format brings its own.
    const bool ownAffixes = format.prefix.empty() && format.suffix.empty();
    std::string_view ownSuffix = ownAffixes ? own.suffix : std::string_view();
    if (ownPercent)
        ownSuffix = format.percent != PercentStyle::None ? std::string_view() : ownAffixes ? own.suffix : "%";

    FormattedNumber out;
    const bool negative = value.negative;
    if (negative) {
        switch (format.negative) {
        case NegativeStyle::Sign:
            out.text += "\xE2\x88\x92";
            break;
        case NegativeStyle::Parens:
            out.text += '(';
            break;
        case NegativeStyle::Red:
            out.red = true;
            out.text += '-';
            break;
        case NegativeStyle::Minus:
            out.text += '-';
            break;
        }
    }
    out.text += format.prefix;
    if (ownAffixes)
        out.text += own.prefix;
    appendGrouped(out.text, integer, groupingText(format.grouping));
    if (!fraction.empty()) {
        out.text += decimalMarkChar(format.mark);
        out.text += fraction;
    }
    if (format.percent != PercentStyle::None)
        out.text += '%';
    out.text += ownSuffix;
    out.text += format.suffix;
    if (negative && format.negative == NegativeStyle::Parens)
        out.text += ')';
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
