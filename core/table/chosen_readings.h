#pragma once

#include "table/column_table.h"
#include "table/number_format.h"
#include "table/number_reading.h"

#include <vector>

namespace tabvane {

// A column with number work whose decimal mark was a choice, and the mark taken.
struct ChosenReading {
    int column;
    DecimalMark mark;

    bool operator==(const ChosenReading&) const = default;
};

// The columns with a number format or a total whose reading (`readings`,
// column c at c - 1) is ambiguous, in column order.
std::vector<ChosenReading> chosenReadings(const ColumnTable& columns, const std::vector<NumberReading>& readings);

}  // namespace tabvane
