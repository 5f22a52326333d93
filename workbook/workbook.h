#pragma once

#include "workbook/sheet_grid.h"
#include "workbook/xlsx_parts.h"
#include "workbook/xlsx_sheet.h"
#include "workbook/zip_archive.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::workbook {

// What the first bytes of an input say it is.
enum class InputKind {
    Text,  // anything else: a delimited text
    Zip,  // a zip archive: a workbook, or refused
    Compound,  // an OLE compound file: an old binary workbook, or one protected with a password
};
inline constexpr std::size_t kKindBytes = 8;
InputKind inputKindOf(std::string_view start);

// Why a compound file (InputKind::Compound) is not read: protected with a
// password (it holds an EncryptedPackage), or an old binary workbook.
// `shown` names it.
std::string compoundRefusal(std::string_view bytes, const std::string& shown);

// An .xlsx / .xlsm or .ods workbook: its sheets, and each sheet's cells as
// the text the spreadsheet shows.
class Workbook {
public:
    // Throws OpenError for a zip archive that holds no workbook or a
    // damaged one.
    explicit Workbook(ZipArchive archive);

    const std::vector<SheetEntry>& sheets() const { return entries; }
    // The sheet active when the file was saved, else the first visible one.
    std::size_t activeSheet() const { return active; }
    // The sheet `choice` names: its name, or its number from 1; none when
    // it names none.
    std::optional<std::size_t> sheetNamed(std::string_view choice) const;

    // Reads the sheet at `index` into `grid`. Throws OpenError.
    SheetReport readSheet(std::size_t index, SheetGrid& grid);

    const std::string& shown() const { return archive.shown(); }

private:
    ZipArchive archive;
    bool openDocument = false;
    std::vector<SheetEntry> entries;
    std::size_t active = 0;
    XlsxContext context;
    bool contextRead = false;
};

}  // namespace tabvane::workbook
