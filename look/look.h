#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "table/column_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Everything that shapes a page except its input: set up once in the window,
// saved, and used again there or by the converter for a batch.
struct Look {
    std::optional<std::string> title;  // a fixed title; none: the input's name
    std::string bgcolor = "FFFFFF";
    PageAlign align = PageAlign::Center;
    bool border = false;
    PageFormat format;
    std::vector<ColumnAttributes> columns;  // column c at c - 1

    bool operator==(const Look&) const = default;
};

// The look's columns for a table of `count` columns, after the columns were
// reset (and number columns aligned): the look's applies to the columns
// there are; those past the look's keep the reset look, neither bold nor
// italic.
void applyLookColumns(ColumnTable& columns, const std::vector<ColumnAttributes>& look, int count);

// Sets up the look of a table's `count` columns in the one order both
// programs keep: every column reset, the number columns aligned right (as
// if Right had been chosen in the panel first) and given the number format
// of `numberLocale` (a preset's name; none when empty), then the look's
// columns when there is a look. Edits, the panel's or --column's, come after.
// Without `alignNumbers` the number columns are only given the format.
void setUpColumns(ColumnTable& columns, int count, const std::vector<bool>& numbers,
                  const std::vector<ColumnAttributes>* look, std::string_view numberLocale = {},
                  bool alignNumbers = true);

}  // namespace tabvane
