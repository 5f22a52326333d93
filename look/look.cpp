/*
 * Sets up a table's columns in order: reset, numeric columns right-aligned when asked, the
 * locale's preset number format on numeric columns, then a saved look, applied last so that it
 * overrides both.
 */
#include "look/look.h"

#include "table/number_columns.h"

#include <algorithm>

namespace tabvane {

void applyLookColumns(ColumnTable& columns, const std::vector<ColumnAttributes>& look, int count)
{
    // The columns covered are the fewer of the look's and the table's; a negative count gives
    // none, and a look of 5 with count 3 gives 3.
    const int given =
        static_cast<int>(std::min<std::size_t>(look.size(), static_cast<std::size_t>(std::max(count, 0))));
    for (int c = 1; c <= given; ++c) {
        const ColumnAttributes& column = look[static_cast<std::size_t>(c - 1)];
        columns.setAlign(c, column.align);
        columns.setFace(c, column.face);
        columns.setSize(c, column.size);
        columns.setBold(c, column.bold);
        columns.setItalic(c, column.italic);
        // A look from before number formats leaves the locale's in place.
        if (column.number)
            columns.setNumberFormat(c, column.number);
        columns.setTotal(c, column.total);
    }
    // A reset keeps bold and italic; the defaults have neither.
    for (int c = given + 1; c <= count; ++c) {
        columns.setBold(c, false);
        columns.setItalic(c, false);
    }
}

void setUpColumns(ColumnTable& columns, int count, const std::vector<bool>& numbers,
                  const std::vector<ColumnAttributes>* look, std::string_view numberLocale, bool alignNumbers)
{
    columns.reset(count);
    if (alignNumbers)
        alignRight(columns, numbers);
    if (const std::optional<NumberFormat> preset = presetFormat(numberLocale)) {
        // numbers is walked by its own length, which need not match count.
        for (std::size_t c = 0; c < numbers.size(); ++c) {
            if (numbers[c])
                columns.setNumberFormat(static_cast<int>(c) + 1, preset);
        }
    }
    if (look != nullptr)
        applyLookColumns(columns, *look, count);
}

}  // namespace tabvane
