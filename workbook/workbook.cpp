/*
 * Tells inputs apart by their first bytes, words the refusal of a compound file by the stream
 * names it holds, and opens a zip archive as an .xlsx or .ods workbook. The constructor picks the
 * format and reads the sheet list and active sheet. readSheet sends each sheet to its format's
 * reader, and the .xlsx shared strings and cell formats are read once, before the first sheet.
 */
#include "workbook/workbook.h"

#include "base/errors.h"
#include "workbook/ods_sheet.h"
#include "workbook/xlsx_parts.h"

#include <algorithm>
#include <charconv>

namespace tabvane::workbook {
namespace {

constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// Compound files store stream names in UTF-16LE, so each ASCII letter of word is followed by a
// zero byte before searching.
bool holdsUtf16(std::string_view bytes, std::string_view word)
{
    std::string wide;
    for (const char c : word) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != std::string_view::npos;
}

}  // namespace

InputKind inputKindOf(std::string_view start)
{
    // The second signature is the end record of an archive with no entries.
    if (start.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
        start.substr(0, 4) == std::string_view("PK\x05\x06", 4))
        return InputKind::Zip;
    if (start.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return InputKind::Compound;
    return InputKind::Text;
}

std::string compoundRefusal(std::string_view bytes, const std::string& shown)
{
    if (holdsUtf16(bytes, "EncryptedPackage"))
        return shown + " is protected with a password: open it in its spreadsheet program and save it without one";
    if (holdsUtf16(bytes, "Workbook") || holdsUtf16(bytes, "Book"))
        return shown + " is an Excel 97\u20132003 workbook: save it as .xlsx or .ods";
    return shown + " is not a workbook: it is a compound document of another kind";
}

Workbook::Workbook(ZipArchive held) : archive(std::move(held))
{
    // An .xlsx layout wins over an .ods one when both are present.
    if (archive.has("xl/workbook.xml")) {
        XlsxBook book = readXlsxBook(archive);
        entries = std::move(book.sheets);
        active = book.active;
        context.system1904 = book.system1904;
    } else if (archive.has("mimetype") && archive.readWhole("mimetype").substr(0, kOdsType.size()) == kOdsType &&
               archive.has("content.xml")) {
        openDocument = true;
        OdsBook book = readOdsBook(archive);
        entries = std::move(book.sheets);
        active = book.active;
    } else {
        throw OpenError(archive.shown() + " is not a workbook: it is a zip archive that holds no spreadsheet");
    }
    if (entries.empty())
        throw OpenError(archive.shown() + " is a damaged workbook: it has no sheet");
    if (active >= entries.size() || !entries[active].visible) {
        const auto visible =
            std::find_if(entries.begin(), entries.end(), [](const SheetEntry& e) { return e.visible; });
        // When no sheet is visible, the first is taken.
        active = visible != entries.end() ? static_cast<std::size_t>(visible - entries.begin()) : 0;
    }
}

std::optional<std::size_t> Workbook::sheetNamed(std::string_view choice) const
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A name matches before a number does, so a sheet named 2 is chosen by name; otherwise "3"
        // with five sheets gives index 2, while "3x" or "0" give none.
        if (entries[i].name == choice)
            return i;
    }
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    if (error == std::errc() && end == choice.data() + choice.size() && number >= 1 && number <= entries.size())
        return number - 1;
    return std::nullopt;
}

SheetReport Workbook::readSheet(std::size_t index, SheetGrid& grid)
{
    if (openDocument) {
        readOdsSheet(archive, index, grid);
        return {};
    }
    if (!contextRead) {
        context.strings = readSharedStrings(archive);
        context.formats = readCellFormats(archive);
        contextRead = true;
    }
    // at throws std::out_of_range for an index past the sheet list.
    return readXlsxSheet(archive, entries.at(index).part, context, grid);
}

}  // namespace tabvane::workbook
