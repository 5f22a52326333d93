#pragma once

#include "records/dialect.h"
#include "table/column_table.h"
#include "table/held_text.h"
#include "table/number_reading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Judges the cells of each column as the scanner hands them over (a visitor
// of scanTable or RecordScanner), the first record apart from the rest.
class NumberJudge {
public:
    void startRecord();
    void text(std::string_view piece);
    void special(char ch) { text(std::string_view(&ch, 1)); }
    void lineBreak() { tooLong = true; }
    void endCell();
    bool endRecord();

    // Entry c - 1 is true for column c when its non-empty cells below the
    // first record are all numbers (isNumberText), and there is at least
    // one. The first record usually holds the column names; a table of one
    // record is judged on that record.
    std::vector<bool> result() const;

    // Entry c - 1: the decimal mark column c's number cells are read with,
    // from all of its cells.
    const std::vector<NumberReading>& readings() const { return marks; }

private:
    enum class Seen : unsigned char { Nothing, Numbers, Other };
    std::vector<Seen> first;
    std::vector<Seen> below;
    std::vector<NumberReading> marks;
    std::size_t records = 0;
    std::size_t k = 0;
    // No number is longer than 80 bytes; a longer cell is known not to be one.
    HeldText<80> cell;
    bool tooLong = false;  // or over lines
};

// The number columns of a whole text, as NumberJudge finds them.
std::vector<bool> numberColumns(std::string_view text, Dialect dialect);

// Aligns every number column right, as the panel's Right would; later edits
// override it. Returns how many columns it set.
int alignRight(ColumnTable& columns, const std::vector<bool>& numbers);
int alignNumbersRight(ColumnTable& columns, std::string_view text, Dialect dialect);

}  // namespace tabvane
