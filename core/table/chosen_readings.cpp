/*
 * Lists, in column order, each column with a number format or a total whose decimal mark was
 * ambiguous, with the mark taken; a table without number work gives an empty list.
 */
#include "table/chosen_readings.h"

namespace tabvane {

std::vector<ChosenReading> chosenReadings(const ColumnTable& columns, const std::vector<NumberReading>& readings)
{
    std::vector<ChosenReading> chosen;
    if (!columns.hasNumberWork())
        return chosen;
    // c counts from 1 as ColumnTable does, while readings starts at 0; only columns that have a
    // reading are looked at.
    for (std::size_t c = 1; c <= readings.size(); ++c) {
        const ColumnAttributes column = columns.column(static_cast<int>(c));
        if ((column.number || column.total) && readings[c - 1].ambiguous())
            chosen.push_back({static_cast<int>(c), readings[c - 1].mark()});
    }
    return chosen;
}

}  // namespace tabvane
