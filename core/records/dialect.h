#pragma once

#include <string_view>

namespace tabvane {

// How a text splits into cells: the byte that separates them, and whether a
// cell may be quoted (comma CSV, read leniently: a cell that begins with a
// quote runs to the next quote that is not doubled, and "" inside it is one
// quote). `name` is what the options and the page call it.
struct Dialect {
    std::string_view name;
    char separator = '\0';  // '\0': none, every record is one cell
    bool quoted = false;

    bool operator==(const Dialect&) const = default;
};

inline constexpr Dialect kWholeRecords{"none", '\0', false};
inline constexpr Dialect kSemicolon{"semicolon", ';', false};
inline constexpr Dialect kTab{"tab", '\t', false};
inline constexpr Dialect kCommaCsv{"comma", ',', true};
// What spreadsheets put on the clipboard: TAB-separated, a cell holding a
// line break, a TAB or a quote quoted as in comma CSV.
inline constexpr Dialect kTabQuoted{"tab-quoted", '\t', true};

}  // namespace tabvane
