/*
 * Tracks, row by row, which cells start a span and which cells a span from another cell covers. It
 * reads the spans in their order by row, so rows must come in ascending order. A page writer calls
 * toRow for each row, then asks startAt and covered per cell.
 */
#include "page/spanned_cells.h"

#include <utility>

namespace tabvane {

std::string spanAttributes(const CellSpan& span)
{
    std::string attributes;
    if (span.columns > 1)
        attributes += " colspan=\"" + std::to_string(span.columns) + "\"";
    if (span.rows > 1)
        attributes += " rowspan=\"" + std::to_string(span.rows) + "\"";
    return attributes;
}

SpannedCells::SpannedCells(CellSpans held, std::size_t columns) : spans(std::move(held))
{
    // Without spans, the per-column tables stay empty, so startAt and covered answer no for every
    // column.
    if (spans.empty())
        return;
    coveredUntil.assign(columns, 0);
    startOf.assign(columns, kNone);
}

void SpannedCells::toRow(std::uint64_t at)
{
    if (spans.empty())
        return;
    // Clears only the previous row's starts, so startOf holds just this row's spans.
    for (std::size_t s = rowFirst; s < next; ++s) {
        if (spans[s].column < startOf.size())
            startOf[spans[s].column] = kNone;
    }
    row = at;
    while (next < spans.size() && spans[next].row < row)
        ++next;  // rows never written: nothing to start
    rowFirst = next;
    for (; next < spans.size() && spans[next].row == row; ++next) {
        const CellSpan& span = spans[next];
        if (span.column >= startOf.size())
            continue;
        startOf[span.column] = static_cast<std::uint32_t>(next);
        // Marks each column the span reaches, clipped to the table's width. For example, at row 2
        // with rows 3, coveredUntil becomes 5, so rows 3 and 4 are covered.
        for (std::size_t c = span.column; c < startOf.size() && c < std::size_t{span.column} + span.columns; ++c)
            coveredUntil[c] = row + span.rows;
    }
}

}  // namespace tabvane
