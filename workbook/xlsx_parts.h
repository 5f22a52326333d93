#pragma once

#include "workbook/zip_archive.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tabvane::workbook {

// A sheet as the workbook lists it.
struct SheetEntry {
    std::string name;
    std::string part;  // its part in the archive ("xl/worksheets/sheet1.xml"); for .ods its name
    bool visible = true;
};

// What xl/workbook.xml and its relationships say.
struct XlsxBook {
    std::vector<SheetEntry> sheets;
    std::size_t active = 0;  // the sheet active when it was saved
    bool system1904 = false;
};

XlsxBook readXlsxBook(ZipArchive& archive);

// The shared strings (xl/sharedStrings.xml), rich text runs joined and
// phonetic runs left out; none when the part is missing.
std::vector<std::string> readSharedStrings(ZipArchive& archive);

// The number format code of each cell format (cellXfs) of xl/styles.xml.
std::vector<std::string> readCellFormats(ZipArchive& archive);

// Text with Excel's escapes of characters XML cannot hold (_x000D_) read.
std::string unescapedText(std::string_view text);

}  // namespace tabvane::workbook
