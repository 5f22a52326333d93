#pragma once

#include "table/cell_spans.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// The attributes of a spanning cell's tag: ` colspan="N"`, ` rowspan="N"`,
// each where it spans more than one.
std::string spanAttributes(const CellSpan& span);

// Where the spans of a table start and which cells they cover, row by row
// as a page writes them: a spanning cell is written once, at its top-left,
// and the cells it covers not at all.
class SpannedCells {
public:
    SpannedCells(CellSpans spans, std::size_t columns);

    bool empty() const { return spans.empty(); }

    // Moves to `row`, which follows the row before it (the first is 0).
    void toRow(std::uint64_t row);

    // The span whose top-left is `column` of the row. Asked of every cell,
    // so kept inline.
    std::optional<CellSpan> startAt(std::size_t column) const
    {
        if (column >= startOf.size() || startOf[column] == kNone)
            return std::nullopt;
        return spans[startOf[column]];
    }
    // Whether a span that starts at another cell covers `column` of the row.
    bool covered(std::size_t column) const
    {
        return column < startOf.size() && startOf[column] == kNone && row < coveredUntil[column];
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    CellSpans spans;
    std::uint64_t row = 0;
    std::size_t next = 0;  // the first span that starts below the row
    std::size_t rowFirst = 0;  // the spans starting in the row: [rowFirst, next)
    std::vector<std::uint64_t> coveredUntil;  // by column: the row past the last one covered
    std::vector<std::uint32_t> startOf;  // by column: the span that starts there, or kNone
};

}  // namespace tabvane
