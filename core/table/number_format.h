#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// The thousands separator a column's numbers are written with.
enum class Grouping : std::uint8_t { None, Comma, Dot, Space, NoBreakSpace, NarrowNoBreakSpace, Apostrophe };
enum class DecimalMark : std::uint8_t { Dot, Comma };
// Percent: the value times 100 followed by '%', or the number as written
// followed by '%'.
enum class PercentStyle : std::uint8_t { None, Scaled, AsWritten };
// How a negative number shows: "-5", "−5" (U+2212), "(5)", or "-5" in red.
enum class NegativeStyle : std::uint8_t { Minus, Sign, Parens, Red };

// Places: 0 to kMostPlaces, or kPlacesAsWritten.
inline constexpr int kPlacesAsWritten = -1;
inline constexpr int kMostPlaces = 10;

// How the number cells of a column are written. A column without one shows
// its cells as they stand.
struct NumberFormat {
    std::int32_t places = kPlacesAsWritten;
    Grouping grouping = Grouping::None;
    DecimalMark mark = DecimalMark::Dot;
    PercentStyle percent = PercentStyle::None;
    std::string prefix;  // before the number, such as "$" or "€ "
    std::string suffix;  // after it, such as " kr" or " m²"
    NegativeStyle negative = NegativeStyle::Minus;
    std::string empty;  // what an empty cell shows

    bool operator==(const NumberFormat&) const = default;
};

// The words for each setting, by the order of its values: the converter's
// options and the look files read and write these.
inline constexpr std::array<std::string_view, 7> kGroupingWords = {"none", "comma", "dot",       "space",
                                                                   "nbsp", "nnbsp", "apostrophe"};
inline constexpr std::array<std::string_view, 2> kDecimalWords = {"dot", "comma"};
inline constexpr std::array<std::string_view, 3> kPercentWords = {"none", "scaled", "written"};
inline constexpr std::array<std::string_view, 4> kNegativeWords = {"minus", "sign", "parens", "red"};
// The locales with a preset.
inline constexpr std::array<std::string_view, 5> kNumberLocales = {"en", "de", "fr", "de-CH", "sv"};

// The text a separator or mark is written as.
std::string_view groupingText(Grouping grouping);
char decimalMarkChar(DecimalMark mark);

// The preset of a locale (kNumberLocales): its grouping and decimal mark,
// everything else as `base` has it. Nothing for an unknown locale.
std::optional<NumberFormat> presetFormat(std::string_view locale, NumberFormat base = {});

}  // namespace tabvane
