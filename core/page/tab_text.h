#pragma once

#include "records/dialect.h"

#include <string>
#include <string_view>

namespace tabvane {

// The table in `text` as spreadsheets put cells on the clipboard: cells
// separated by TAB, each record ended by a line feed, and a cell that holds
// a line break, a TAB or a quote quoted with its quotes doubled (kTabQuoted
// reads it back). A line break inside a quoted cell stays a line feed.
std::string tabSeparatedText(std::string_view text, Dialect dialect);

}  // namespace tabvane
