// Feeds arbitrary workbooks through the reader: what a spreadsheet file can
// hold must end as a sheet's text or as a clear refusal (OpenError,
// CapacityError), never as a crash, a hang or another failure.
//
// Input layout: one byte, the kind, then the kind's bytes.
//   kind % 3 == 0: the bytes are the archive itself;
//   kind % 3 == 1: an .xlsx made of the bytes' fields (split at each zero
//     byte): the sheet's rows, shared strings (split at each byte 1), number
//     formats, cell formats, the workbook's extra elements;
//   kind % 3 == 2: an .ods made of its fields: the sheet's rows, the active
//     sheet's name.
#include "base/errors.h"
#include "conversion/workbook_input.h"
#include "workbook/workbook.h"
#include "workbook/zip_maker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tabvane;

namespace {

constexpr std::size_t kSheetCapacity = std::size_t{1} << 24;
constexpr std::size_t kSheetsRead = 4;

std::vector<std::string> fields(std::string_view bytes, char separator)
{
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t end = bytes.find(separator);
        parts.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        bytes.remove_prefix(end + 1);
    }
}

std::string field(const std::vector<std::string>& parts, std::size_t index)
{
    return index < parts.size() ? parts[index] : std::string();
}

std::string archiveOf(std::uint8_t kind, std::string_view bytes)
{
    if (kind % 3 == 0)
        return std::string(bytes);
    const std::vector<std::string> parts = fields(bytes, '\0');
    if (kind % 3 == 1) {
        testing::XlsxParts xlsx;
        xlsx.sheets = {{"Sheet1", field(parts, 0)}, {"Sheet2", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}};
        xlsx.strings = fields(field(parts, 1), '\1');
        xlsx.numFmts = field(parts, 2);
        xlsx.cellXfs = field(parts, 3);
        xlsx.workbookExtra = field(parts, 4);
        return testing::zipBytes(testing::xlsxEntries(xlsx));
    }
    return testing::zipBytes(testing::odsEntries({{"Sheet1", field(parts, 0)}}, field(parts, 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        workbook::Workbook book(workbook::ZipArchive::openBytes(archiveOf(data[0], bytes), "fuzz"));
        for (std::size_t sheet = 0; sheet < book.sheets().size() && sheet < kSheetsRead; ++sheet) {
            try {
                SheetText found;
                sheetInMemory(book, sheet, kSheetCapacity, found);
            } catch (const OpenError&) {
            } catch (const CapacityError&) {
            }
        }
    } catch (const OpenError&) {
    } catch (const CapacityError&) {
    }
    return 0;
}
