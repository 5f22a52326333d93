/*
 * Loads an input into a Conversion from a file, a file or pipe, or bytes. Each way builds the
 * InputText first and hands it to take only afterwards, so a load that throws leaves the earlier
 * input, dialect and spans in place.
 */
#include "conversion/conversion.h"

#include "charset/code_page.h"
#include "io/read_input.h"
#include "records/table_scanner.h"

#include <utility>

namespace tabvane {

void Conversion::load(const std::string& path, Dialect dialect)
{
    take(InputText(io::readFile(path, capacity), path, capacity, guessCodePage), dialect);
}

void Conversion::loadFileOrPipe(const std::string& path, Dialect dialect, std::chrono::milliseconds silence)
{
    take(InputText(io::readFileOrPipe(path, capacity, silence), path, capacity, guessCodePage), dialect);
}

void Conversion::loadBytes(std::string_view bytes, const std::string& name, Dialect dialect, CellSpans spans)
{
    take(InputText(ByteBuffer(bytes), name, capacity, guessCodePage), dialect, std::move(spans));
}

void Conversion::take(InputText loaded, Dialect dialect, CellSpans spans)
{
    inputText = std::make_shared<const InputText>(std::move(loaded));
    inputDialect = dialect;
    inputSpans = std::move(spans);
}

int Conversion::analyseColumns()
{
    // Only the first record's cells set the number of columns.
    const int count = static_cast<int>(firstRecordCells(inputText->text(), inputDialect));
    columnTable.reset(count);
    return count;
}

}  // namespace tabvane
