#pragma once

#include "workbook/sheet_grid.h"
#include "workbook/xlsx_parts.h"
#include "workbook/zip_archive.h"

#include <vector>

namespace tabvane::workbook {

// The sheets of an OpenDocument spreadsheet (content.xml) and the one
// active when it was saved (settings.xml).
struct OdsBook {
    std::vector<SheetEntry> sheets;
    std::size_t active = 0;
};

OdsBook readOdsBook(ZipArchive& archive);

// Streams the sheet at `index` into `grid`, each cell as the text the file
// stores for it (its paragraphs, one a line). Repeated rows and cells are
// repeated only where they hold something.
void readOdsSheet(ZipArchive& archive, std::size_t index, SheetGrid& grid);

}  // namespace tabvane::workbook
