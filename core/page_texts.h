#pragma once

#include "html_writer.h"

#include <string>
#include <vector>

namespace tabvane {

// Makes the texts around the cells (title, background colour, the faces of
// the columns) valid in the character set the page states, which the cells
// decide: on a UTF-8 page, every byte that is not part of a UTF-8 character
// becomes U+FFFD. Gives what it changed, as "the title", "the background
// colour", "the face of column N".
std::vector<std::string> fitTextsToCharset(PageSettings& page, ColumnTable& columns, std::string_view delim,
                                           const LineStore& store);

}  // namespace tabvane
