#pragma once

#include "workbook/sheet_grid.h"
#include "workbook/zip_archive.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tabvane::workbook {

// What reading a sheet found besides its cells.
struct SheetReport {
    std::size_t formulasWithoutValue = 0;  // shown empty: the file holds no value computed for them
};

// What a sheet's cells need from the rest of the workbook.
struct XlsxContext {
    std::vector<std::string> strings;
    std::vector<std::string> formats;  // by cell format index
    bool system1904 = false;
};

// Streams the sheet `part` into `grid`, each cell as the text the sheet
// shows for it.
SheetReport readXlsxSheet(ZipArchive& archive, const std::string& part, const XlsxContext& context, SheetGrid& grid);

}  // namespace tabvane::workbook
