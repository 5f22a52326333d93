/*
 * Turns merged ranges into a table's CellSpans. spansWithin cuts each range to an area, counts it
 * again from the area's top-left and drops single cells. It then hands the rest to
 * withoutOverlaps, which sorts them and keeps the first of any that overlap. spansCut trims such
 * spans to a table's row and column counts and can keep them out of the first row. Axis ends are
 * worked in 64 bits so first + count cannot wrap a 32-bit value.
 */
#include "table/cell_spans.h"

#include <algorithm>
#include <utility>

namespace tabvane {
namespace {

// [first, end) of one axis cut to [low, high), from `low`; empty when
// nothing is left.
std::uint64_t cutAxis(std::uint64_t& first, std::uint64_t count, std::uint64_t low, std::uint64_t high)
{
    // Example: first 2, count 5, area [4, 6): end is min(7, 6) = 6, first becomes 4, and 2 is
    // returned.
    const std::uint64_t end = std::min(first + count, high);
    first = std::max(first, low);
    return end > first ? end - first : 0;
}

bool overlap(const CellSpan& a, const CellSpan& b)
{
    const auto apart = [](std::uint64_t aFirst, std::uint64_t aCount, std::uint64_t bFirst, std::uint64_t bCount) {
        // Ranges are half-open, so rows 0..2 and 2..3 touch but are apart.
        return aFirst + aCount <= bFirst || bFirst + bCount <= aFirst;
    };
    return !apart(a.row, a.rows, b.row, b.rows) && !apart(a.column, a.columns, b.column, b.columns);
}

// Sorted, each checked against those kept that still reach its row: these
// cover distinct columns, so few are looked at.
CellSpans withoutOverlaps(CellSpans spans)
{
    // Stable, so of two spans with the same top-left the one given first comes first and is kept.
    std::stable_sort(spans.begin(), spans.end(), [](const CellSpan& a, const CellSpan& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    CellSpans kept;
    std::vector<CellSpan> reaching;
    for (const CellSpan& span : spans) {
        // A kept span that ends at or above this row can overlap neither this span nor any later
        // one, since later spans start no higher.
        std::erase_if(reaching, [&](const CellSpan& k) { return std::uint64_t{k.row} + k.rows <= span.row; });
        if (std::any_of(reaching.begin(), reaching.end(), [&](const CellSpan& k) { return overlap(k, span); }))
            continue;
        reaching.push_back(span);
        kept.push_back(span);
    }
    return kept;
}

}  // namespace

CellSpans spansWithin(const std::vector<CellSpan>& ranges, const CellSpan& area)
{
    CellSpans spans;
    for (const CellSpan& range : ranges) {
        std::uint64_t row = range.row;
        std::uint64_t column = range.column;
        const std::uint64_t rows = cutAxis(row, range.rows, area.row, std::uint64_t{area.row} + area.rows);
        const std::uint64_t columns =
            cutAxis(column, range.columns, area.column, std::uint64_t{area.column} + area.columns);
        if (rows == 0 || columns == 0 || rows * columns == 1)
            continue;
        // cutAxis raised row and column to at least the area's edge, so these offsets cannot go
        // below zero.
        spans.push_back({static_cast<std::uint32_t>(row - area.row), static_cast<std::uint32_t>(column - area.column),
                         static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns)});
    }
    return withoutOverlaps(std::move(spans));
}

CellSpans spansCut(const CellSpans& spans, std::uint64_t rows, std::uint64_t columns, bool firstRowApart)
{
    CellSpans cut;
    for (CellSpan span : spans) {
        if (span.row >= rows || span.column >= columns)
            continue;
        // rows - span.row is at least 1 here because span.row < rows.
        span.rows = static_cast<std::uint32_t>(std::min<std::uint64_t>(span.rows, rows - span.row));
        span.columns = static_cast<std::uint32_t>(std::min<std::uint64_t>(span.columns, columns - span.column));
        // A span in the header row keeps only that row; one left as a single cell is dropped just
        // below.
        if (firstRowApart && span.row == 0)
            span.rows = 1;
        // Multiplied in 64 bits so two large counts cannot wrap to a product of 1.
        if (span.rows * std::uint64_t{span.columns} > 1)
            cut.push_back(span);
    }
    return cut;
}

}  // namespace tabvane
