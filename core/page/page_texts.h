#pragma once

#include "page/page_settings.h"
#include "table/column_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Makes the texts around the cells (title, background colour, the faces of
// the columns) valid in the character set the page states: on a UTF-8 page,
// every byte that is not part of a UTF-8 character becomes U+FFFD; a
// single-byte code page reads every byte. Gives what it changed, as "the
// title", "the background colour", "the face of column N".
std::vector<std::string> fitTextsToCharset(std::string_view charset, PageSettings& page, ColumnTable& columns);

}  // namespace tabvane
