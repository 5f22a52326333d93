#pragma once

#include <array>
#include <string_view>

namespace tabvane {

// The keys of a .tvlook file: the reader takes these and no others, and the
// LOOK FILES sections of the README and tabvane-convert(1) name each of
// them (a test holds both to this table).
inline constexpr std::array<std::string_view, 22> kLookKeys =
    {"tabvane-look", "title",         "background", "page-align", "border",      "format",        "header",  "striped",
     "fragment",     "inline-styles", "caption",    "class",      "lang",        "numbers-right", "numbers", "note",
     "sticky",       "sticky-column", "row-header", "links",      "interactive", "columns"};

// The keys of each entry of "columns", one a column from the first.
inline constexpr std::array<std::string_view, 7> kColumnKeys = {"align",  "face",   "size", "bold",
                                                                "italic", "number", "total"};

// The keys of a column's "number", the format of its numbers.
inline constexpr std::array<std::string_view, 8> kNumberKeys = {"places", "group",  "decimal",  "percent",
                                                                "prefix", "suffix", "negative", "empty"};

}  // namespace tabvane
