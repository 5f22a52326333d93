#pragma once

#include "dialect.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabvane {

// The line (from 1) on which a quote opens a cell that is never closed, so
// that the cell runs to the end of the text; none when every quoted cell is
// closed or the dialect has no quotes. Lines end at CR LF, LF or a lone CR.
std::optional<std::size_t> unclosedQuoteLine(std::string_view text, Dialect dialect);

}  // namespace tabvane
