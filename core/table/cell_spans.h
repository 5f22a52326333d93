#pragma once

#include <cstdint>
#include <vector>

namespace tabvane {

// A cell that spans `rows` rows and `columns` columns from its top-left
// (`row`, `column`, from 0), as a merged range of a spreadsheet does.
struct CellSpan {
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    std::uint32_t rows = 1;
    std::uint32_t columns = 1;

    bool operator==(const CellSpan&) const = default;
};

// The spans of a table, by row then column; none overlaps another and each
// covers more than one cell. A table of text has none.
using CellSpans = std::vector<CellSpan>;

// The spans of `ranges` within `area`, counted from its top-left: each cut to
// the area (one that starts before it starts at its edge), those left with
// a single cell dropped, and of two that overlap the one that comes first by
// row and column (then as given) kept.
CellSpans spansWithin(const std::vector<CellSpan>& ranges, const CellSpan& area);

// `spans` with none reaching past `rows` rows and `columns` columns, and none
// crossing from the first row into the second where `firstRowApart` (a
// header row is a group of its own).
CellSpans spansCut(const CellSpans& spans, std::uint64_t rows, std::uint64_t columns, bool firstRowApart);

}  // namespace tabvane
