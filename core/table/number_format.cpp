/*
 * Maps number format choices to text. groupingText gives a grouping's separator as UTF-8,
 * decimalMarkChar gives the mark's character, and presetFormat takes grouping and mark from a
 * small table of locale tags while keeping the rest of `base`.
 */
#include "table/number_format.h"

namespace tabvane {

std::string_view groupingText(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Comma:
        return ",";
    case Grouping::Dot:
        return ".";
    case Grouping::Space:
        return " ";
    case Grouping::NoBreakSpace:
        // The UTF-8 bytes of the character the name gives; a separator can be several bytes long.
        return "\xC2\xA0";
    case Grouping::NarrowNoBreakSpace:
        return "\xE2\x80\xAF";
    case Grouping::Apostrophe:
        return "'";
    case Grouping::None:
        // None has no separator and gives empty text.
        break;
    }
    return {};
}

char decimalMarkChar(DecimalMark mark)
{
    // Any mark other than Comma is written as '.'.
    return mark == DecimalMark::Comma ? ',' : '.';
}

std::optional<NumberFormat> presetFormat(std::string_view locale, NumberFormat base)
{
    struct Preset {
        std::string_view locale;
        Grouping grouping;
        DecimalMark mark;
    };
    static constexpr Preset kPresets[] = {
        {"en", Grouping::Comma, DecimalMark::Dot},
        {"de", Grouping::Dot, DecimalMark::Comma},
        {"fr", Grouping::NarrowNoBreakSpace, DecimalMark::Comma},
        {"de-CH", Grouping::Apostrophe, DecimalMark::Dot},
        {"sv", Grouping::NoBreakSpace, DecimalMark::Comma},
    };
    for (const Preset& preset : kPresets) {
        // Tags must match exactly: "de-CH" has its own entry, while "de-AT" or "en-US" match none
        // and give nullopt.
        if (preset.locale == locale) {
            base.grouping = preset.grouping;
            base.mark = preset.mark;
            return base;
        }
    }
    return std::nullopt;
}

}  // namespace tabvane
