#pragma once

#include "table/cell_spans.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::workbook {

// The cells of a sheet as its reader finds them, kept aside (in memory, past
// a few megabytes in an unnamed temporary file) until the used range is
// known: then written as comma CSV, from the top-left cell that holds
// something to the last row and column that do, empty rows and columns
// inside kept. Rows come in order; cells within a row in any order. A merged
// range shows its first cell only: the cells it covers are written empty.
class SheetGrid {
public:
    static constexpr std::uint32_t kMaxRows = 1u << 20;
    static constexpr std::uint32_t kMaxColumns = 1u << 14;

    SheetGrid() = default;

    // A cell from 0; an empty text is no cell. Cells past the limits of a
    // sheet are not kept.
    void cell(std::uint32_t row, std::uint32_t column, std::string_view text);

    // A merged range, from 0 as the cells are; in any order, before or after
    // its cells.
    void merge(const CellSpan& range);

    bool empty() const { return cells == 0; }
    std::uint32_t columns() const { return empty() ? 0 : lastColumn - firstColumn + 1; }

    // The used range as comma CSV records, one a line, each cell quoted that
    // holds a comma, a quote or a line break; handed to `write` in pieces.
    void writeCsv(const std::function<void(std::string_view)>& write);

    // The merged ranges within the used range, from its top-left.
    CellSpans spans() const;

private:
    void spill();
    void replay(const std::function<void(const char*, std::size_t)>& take);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string held;
    std::unique_ptr<std::FILE, Closer> spooled;
    std::vector<CellSpan> merges;
    std::uint64_t cells = 0;
    std::uint32_t lastRow = 0;  // of the cells kept so far
    std::uint32_t firstRow = 0;
    std::uint32_t firstColumn = UINT32_MAX;
    std::uint32_t lastColumn = 0;
};

}  // namespace tabvane::workbook
