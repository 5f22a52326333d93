#pragma once

#include "workbook/sheet_grid.h"

#include <string>
#include <string_view>

namespace tabvane::testing {

// A workbook in tests/workbook/fixtures, saved by a spreadsheet library or
// program (make_fixtures.py there).
inline std::string fixturePath(const std::string& name)
{
    return std::string(TABVANE_WORKBOOK_FIXTURES) + "/" + name;
}

// The grid as comma CSV, the form a spreadsheet program saves a sheet in.
inline std::string fixtureCsv(workbook::SheetGrid& grid)
{
    std::string csv;
    grid.writeCsv([&csv](std::string_view piece) { csv += piece; });
    return csv;
}

}  // namespace tabvane::testing
