#pragma once

#include "column_table.h"

#include <string_view>
#include <vector>

namespace tabvane {

// The columns that hold numbers: entry c - 1 is true for column c when its
// non-empty cells below the first record are all numbers (isNumberText),
// and there is at least one. The first record usually holds the column
// names; a table of one record is judged on that record.
std::vector<bool> numberColumns(std::string_view text, std::string_view delim);

// Aligns every number column right, as the panel's Right would; later edits
// override it. Returns how many columns it set.
int alignNumbersRight(ColumnTable& columns, std::string_view text, std::string_view delim);

}  // namespace tabvane
