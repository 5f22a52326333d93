#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "page/page_writer.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/cell_spans.h"
#include "table/chosen_readings.h"
#include "table/column_table.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

namespace io {
class InputSource;
}

// What the first pass finds out about the table.
struct TableOutline {
    int firstRecordCells = 1;  // 1 for an empty text
    std::vector<bool> numbers;  // the number columns, where the format asks for them
};

// Sets up the look of the columns from the outline.
using ColumnSetup = std::function<void(ColumnTable& columns, const TableOutline& outline)>;

// How much of the input is read at a time: small enough that a piece is
// still in the cache when the page's rows are written from it.
inline constexpr std::size_t kPieceSize = std::size_t{1} << 17;

// Writes the page for `input` into `sink` in memory that does not grow with
// the input: the input is read twice, in pieces. The first pass learns what
// the page must state before its first row (the text's character set and
// code page, the cells of the first record, and for the modern page the
// table's shape and number columns); the second writes the rows as they
// come. Throws OpenError for an input that cannot be read or is no text;
// nothing is written then. With `fitTexts`, the texts around the cells are
// made valid in the page's character set (fitTextsToCharset). `spans` are
// the input's merged cells, from a workbook's sheet.
struct StreamReport {
    std::vector<std::string> fitted;  // the texts fitted, as fitTextsToCharset names them
    std::optional<std::size_t> unclosedQuoteLine;  // the line of a quote never closed
    // The columns with number work whose decimal mark was a choice, and the mark taken.
    std::vector<ChosenReading> ambiguousReadings;
    std::vector<PageWriter::LeftOut> leftOutOfTotals;
    std::optional<std::uint64_t> mailPageSize;  // the size of a page in the form email programs keep
};
StreamReport convertStreamed(io::InputSource& input, Dialect dialect, const PageSettings& page,
                             const PageFormat& format, const ColumnSetup& setUp, Sink& sink,
                             std::size_t pieceSize = kPieceSize, bool fitTexts = false, const CellSpans& spans = {});

// The dialect the first records of `input` show (detectDialect), read from
// its start; none when they show none.
std::optional<Dialect> dialectAtStart(io::InputSource& input);

}  // namespace tabvane
