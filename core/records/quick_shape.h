#pragma once

#include "records/table_scanner.h"

#include <string_view>

namespace tabvane {

// The same as tableShape(text, dialect), found quicker where the records
// are split literally (every dialect without quotes): line ends and
// delimiters are counted with the library's searches instead of walking
// the text cell by cell.
TableShape quickTableShape(std::string_view text, Dialect dialect);

}  // namespace tabvane
