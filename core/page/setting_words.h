#pragma once

#include "table/column_table.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tabvane {

// The words that name a setting's values where people write them: the
// converter's options and the look files read and write these and no
// others, so a word that works in one works in the other.

// By the order of ColumnAlign and of PageAlign.
inline constexpr std::array<std::string_view, 3> kAlignWords = {"left", "center", "right"};
// By the order of PageKind.
inline constexpr std::array<std::string_view, 3> kFormatWords = {"classic", "modern", "markdown"};
// By the order of the size choices a column stores.
inline constexpr std::span<const std::string_view> kSizeWords = kSizeChoices;

// The index of `word` among `words`, if it is one of them.
std::optional<int> wordIndex(std::span<const std::string_view> words, std::string_view word);

// The words in a row for a message: with `last` before the last one
// ("left, center or right"), or all with `between` ("left center right").
std::string joinWords(std::span<const std::string_view> words, std::string_view between, std::string_view last);

}  // namespace tabvane
