/*
 * Works out which columns hold numbers as scanTable feeds NumberJudge. A cell's pieces are
 * gathered in a bounded buffer, and endCell judges each finished cell. It marks the column Numbers
 * or Other in the table for the first record or for the records below it. A number cell's mark
 * evidence goes to that column's NumberReading. alignRight then sets each number column right in a
 * ColumnTable.
 */
#include "table/number_columns.h"

#include "records/table_scanner.h"
#include "table/number_text.h"

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

}  // namespace

void NumberJudge::startRecord()
{
    k = 0;
    cell.clear();
    tooLong = false;
}

void NumberJudge::text(std::string_view piece)
{
    if (!cell.add(piece))
        tooLong = true;
}

void NumberJudge::endCell()
{
    // records counts finished records, so 0 means the cell is in the first record.
    std::vector<Seen>& seen = records == 0 ? first : below;
    if (seen.size() <= k)
        seen.resize(k + 1, Seen::Nothing);
    const std::string_view written = cell.held();
    // A cell that was too long or broke over lines counts as text that is no number, never as
    // blank.
    if (tooLong || !isBlankCell(written)) {
        std::optional<MarkEvidence> evidence;
        if (!tooLong) {
            // The full readNumberText parse is tried only when plainMarkEvidence finds nothing.
            evidence = plainMarkEvidence(written);
            if (!evidence) {
                if (const std::optional<NumberParts> parts = readNumberText(written))
                    evidence = markEvidence(*parts);
            }
        }
        const bool number = evidence.has_value();
        if (number) {
            if (marks.size() <= k)
                marks.resize(k + 1);
            marks[k].add(*evidence);
        }
        // Once Other, a column stays Other; blank cells leave it unchanged, so a column of blanks
        // stays Nothing and is not a number column.
        seen[k] = !number || seen[k] == Seen::Other ? Seen::Other : Seen::Numbers;
    }
    ++k;
    cell.clear();
    tooLong = false;
}

bool NumberJudge::endRecord()
{
    ++records;
    return true;
}

std::vector<bool> NumberJudge::result() const
{
    // With one record or none, the first record is judged, since below holds nothing.
    const std::vector<Seen>& seen = records <= 1 ? first : below;
    std::vector<bool> numbers(seen.size());
    for (std::size_t c = 0; c < seen.size(); ++c)
        numbers[c] = seen[c] == Seen::Numbers;
    return numbers;
}

std::vector<bool> numberColumns(std::string_view text, Dialect dialect)
{
    NumberJudge judge;
    scanTable(text, dialect, kNoSpecials, judge);
    return judge.result();
}

int alignRight(ColumnTable& columns, const std::vector<bool>& numbers)
{
    int set = 0;
    for (std::size_t c = 0; c < numbers.size(); ++c) {
        if (numbers[c]) {
            // Entry c is column c + 1, because ColumnTable numbers columns from 1.
            columns.setAlign(static_cast<int>(c) + 1, AlignRight);
            ++set;
        }
    }
    return set;
}

int alignNumbersRight(ColumnTable& columns, std::string_view text, Dialect dialect)
{
    return alignRight(columns, numberColumns(text, dialect));
}

}  // namespace tabvane
