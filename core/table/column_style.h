#pragma once

#include "table/column_table.h"

#include <string>
#include <string_view>

namespace tabvane {

// The CSS font size of size choice `index` (+4 ... -2 are the browser's
// font sizes 7 ... 1); empty outside 0..6.
std::string_view cssFontSize(int index);

// The CSS font-family value for a FONT FACE text, read as a browser reads
// it: a comma-separated list of family names, each plain words or a generic
// family. Empty when a browser ignores the face (empty, or not such a list).
// Names are written as CSS strings, so no text leaves the declaration.
std::string cssFontFamily(std::string_view face);

// The declarations of one column's look: alignment, face, size step, bold,
// italic, and tabular figures when asked for.
std::string columnDeclarations(const ColumnAttributes& column, bool tabularFigures);

}  // namespace tabvane
