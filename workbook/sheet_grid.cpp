/*
 * Stores each cell as three 32-bit numbers (row, column, text length) followed by the text, in a
 * log that moves to a temporary file past kHeldLimit bytes. writeCsv replays the file and then
 * memory, splits the records apart, groups them by row and pads each row to the used range,
 * leaving merged-over cells empty.
 */
#include "workbook/sheet_grid.h"

#include "base/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tabvane::workbook {
namespace {

constexpr std::size_t kHeldLimit = std::size_t{4} << 20;

// In the host's byte order; the records are read back only by writeCsv in this process.
void putNumber(std::string& out, std::uint32_t n)
{
    char bytes[4];
    std::memcpy(bytes, &n, 4);
    out.append(bytes, 4);
}

void appendCsvCell(std::string& out, std::string_view text)
{
    // Text without a comma, quote or line break is written as it is; otherwise it is quoted with
    // inner quotes doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The cells that spans cover besides their first, row by row: the
// spreadsheet shows them empty, whatever the file holds for them.
class CoveredCells {
public:
    explicit CoveredCells(std::vector<CellSpan> held) : ranges(std::move(held))
    {
        std::sort(ranges.begin(), ranges.end(), [](const CellSpan& a, const CellSpan& b) { return a.row < b.row; });
    }

    // Rows, relative to the used range, must come in rising order: spans that ended above the row
    // are dropped, and those starting at or above it that still reach it are added.
    void toRow(std::uint32_t at)
    {
        row = at;
        std::erase_if(active, [&](const CellSpan& r) { return std::uint64_t{r.row} + r.rows <= row; });
        for (; next < ranges.size() && ranges[next].row <= row; ++next) {
            if (std::uint64_t{ranges[next].row} + ranges[next].rows > row)
                active.push_back(ranges[next]);
        }
    }

    bool covered(std::uint32_t column) const
    {
        return std::any_of(active.begin(), active.end(), [&](const CellSpan& r) {
            // The span's first cell is not covered; the subtraction keeps the width test from
            // overflowing.
            return column >= r.column && column - r.column < r.columns && (row != r.row || column != r.column);
        });
    }

private:
    CellSpans ranges;  // by row
    std::vector<CellSpan> active;  // those that reach the row
    std::size_t next = 0;
    std::uint32_t row = 0;
};

}  // namespace

void SheetGrid::merge(const CellSpan& range)
{
    if (std::uint64_t{range.rows} * range.columns > 1)
        merges.push_back(range);
}

CellSpans SheetGrid::spans() const
{
    if (cells == 0)
        return {};
    return spansWithin(merges, {firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1});
}

void SheetGrid::cell(std::uint32_t row, std::uint32_t column, std::string_view text)
{
    if (text.empty() || row >= kMaxRows || column >= kMaxColumns)
        return;
    // A cell at row 5 after one at row 8 is kept at row 8, so the log's rows never go down, which
    // writeCsv's grouping needs.
    row = std::max(row, lastRow);  // rows out of order join the last one
    if (cells == 0)
        firstRow = row;
    lastRow = row;
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
    ++cells;
    putNumber(held, row);
    putNumber(held, column);
    putNumber(held, static_cast<std::uint32_t>(text.size()));
    held += text;
    // Past 4 MiB in memory the log moves to the temporary file.
    if (held.size() > kHeldLimit)
        spill();
}

void SheetGrid::spill()
{
    if (!spooled) {
        spooled.reset(std::tmpfile());
        if (!spooled)
            throw OpenError("Cannot keep the sheet's cells aside in a temporary file", errno);
    }
    if (std::fwrite(held.data(), 1, held.size(), spooled.get()) != held.size())
        throw OpenError("Cannot keep the sheet's cells aside in a temporary file", errno);
    held.clear();
}

void SheetGrid::replay(const std::function<void(const char*, std::size_t)>& take)
{
    if (spooled) {
        // Flushed before seeking so buffered writes are read back; the file's records come before
        // held's, as they were written earlier.
        if (std::fflush(spooled.get()) != 0 || std::fseek(spooled.get(), 0, SEEK_SET) != 0)
            throw OpenError("Cannot read the sheet's cells kept aside", errno);
        std::vector<char> piece(std::size_t{1} << 16);
        while (const std::size_t got = std::fread(piece.data(), 1, piece.size(), spooled.get()))
            take(piece.data(), got);
    }
    take(held.data(), held.size());
}

void SheetGrid::writeCsv(const std::function<void(std::string_view)>& write)
{
    if (cells == 0)
        return;
    std::string out;
    std::string pending;  // bytes of a record cut by a piece's end
    std::vector<std::pair<std::uint32_t, std::string>> row;
    std::uint32_t current = firstRow;
    CoveredCells covered(spans());
    // Writes the current row, then blank rows up to upTo. Each cell is preceded by commas up to
    // its column, so with columns 2 to 5 a lone x at column 4 gives ",,x," and a blank row gives
    // ",,,".
    const auto flushRow = [&](std::uint32_t upTo) {
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        covered.toRow(current - firstRow);
        std::uint32_t column = firstColumn;
        for (const auto& [at, text] : row) {
            // A covered cell is skipped; its column is filled by the commas before the next cell
            // or at the row's end.
            if (covered.covered(at - firstColumn))
                continue;
            for (; column < at; ++column)
                out += ',';
            appendCsvCell(out, text);
        }
        for (; column < lastColumn; ++column)
            out += ',';
        out += '\n';
        row.clear();
        for (++current; current < upTo; ++current) {
            out.append(lastColumn - firstColumn, ',');
            out += '\n';
        }
        if (out.size() > (std::size_t{1} << 16)) {
            write(out);
            out.clear();
        }
    };
    replay([&](const char* bytes, std::size_t size) {
        pending.append(bytes, size);
        std::size_t at = 0;
        while (pending.size() - at >= 12) {
            std::uint32_t numbers[3];
            std::memcpy(numbers, pending.data() + at, 12);
            // Stops while the record's text has not all arrived.
            if (pending.size() - at - 12 < numbers[2])
                break;
            // With current at 3, a record for row 6 writes row 3 and blank rows 4 and 5 first.
            if (numbers[0] != current)
                flushRow(numbers[0]);
            row.emplace_back(numbers[1], pending.substr(at + 12, numbers[2]));
            at += 12 + numbers[2];
        }
        pending.erase(0, at);
    });
    // An upTo of current + 1 writes the last row and no blank rows after it.
    flushRow(current + 1);
    write(out);
}

}  // namespace tabvane::workbook
