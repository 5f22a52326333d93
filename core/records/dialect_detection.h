#pragma once

#include "records/dialect.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabvane {

// How many records the delimiter is found from.
inline constexpr std::size_t kDetectionRecords = 20;

// The dialect of a text that has no name to go by (standard input,
// --delimiter auto), found from its first records: of comma CSV with quotes,
// ';' and TAB, the one that gives the same number of cells, more than one,
// on the most of them; between equals, the one that leaves the fewest
// records uneven (a quoted cell's line break makes no record of its own);
// then TAB before ';' before comma (a comma is the likeliest of the three
// inside a cell: "2,10"). None when no candidate splits any of those
// records.
std::optional<Dialect> detectDialect(std::string_view text);

}  // namespace tabvane
