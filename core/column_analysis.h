#pragma once

#include "column_table.h"
#include "line_store.h"

#include <string>

namespace tabvane {

// Loads `path` into the store, sets state.colcount to the number of cells of
// the first line (split at state.delim) and resets those columns. Returns
// colcount. When the load fails nothing changes and the error propagates.
int columnAnalysis(ConversionState& state, LineStore& store, const std::string& path);

// The same for a store that is already loaded.
int analyseColumns(ConversionState& state, const LineStore& store);

// Number of cells of a line split at `delim` (a one-character text, or empty).
std::size_t cellCount(std::string_view line, std::string_view delim);

}  // namespace tabvane
