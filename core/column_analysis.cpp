/*
 * Counts a line's cells by a one-byte delimiter and sets up the conversion state's columns from
 * the store's first line.
 */
#include "column_analysis.h"

#include <algorithm>

namespace tabvane {

std::size_t cellCount(std::string_view line, std::string_view delim)
{
    // A delimiter of any other length gives one cell per line; with ',' the line "a,b,,c" gives 4.
    if (delim.size() != 1)
        return 1;
    return 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), delim.front()));
}

int columnAnalysis(ConversionState& state, LineStore& store, const std::string& path)
{
    store.load(path);
    return analyseColumns(state, store);
}

int analyseColumns(ConversionState& state, const LineStore& store)
{
    state.colcount = static_cast<int>(cellCount(store.line(0), state.delim));
    state.columns.reset(state.colcount);
    return state.colcount;
}

}  // namespace tabvane
