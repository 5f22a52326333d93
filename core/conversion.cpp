#include "conversion.h"

#include "record_reader.h"

namespace tabvane {

void Conversion::load(const std::string& path, const std::string& delimiter)
{
    LineStore loaded(input.capacityLimit());
    loaded.load(path);
    input = std::move(loaded);
    delim = delimiter;
}

int Conversion::analyseColumns()
{
    std::string_view first;
    RecordReader(input.text(), delim).next(first);
    colcount = static_cast<int>(cellCount(first, delim));
    columns.reset(colcount);
    return colcount;
}

void Conversion::write(const PageSettings& page, Sink& sink) const
{
    writeDocument(page, columns, delim, input, sink);
}

std::string Conversion::documentText(const PageSettings& page, std::size_t limit) const
{
    return tabvane::documentText(page, columns, delim, input, limit);
}

}  // namespace tabvane
