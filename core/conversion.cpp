/*
 * Ties one input's store, delimiter and column table to the HTML writer, passing all three to each
 * writer call.
 */
#include "conversion.h"

#include "table_scanner.h"

namespace tabvane {

void Conversion::load(const std::string& path, const std::string& delimiter)
{
    // Loading into a fresh store of the same capacity and moving it in only after success leaves
    // input and delim untouched when the load throws.
    LineStore loaded(input.capacityLimit());
    loaded.load(path);
    input = std::move(loaded);
    delim = delimiter;
}

int Conversion::analyseColumns()
{
    colcount = static_cast<int>(firstRecordCells(input.text(), delim));
    columns.reset(colcount);
    return colcount;
}

void Conversion::write(const PageSettings& page, Sink& sink) const
{
    writeDocument(page, columns, delim, input, sink);
}

std::size_t Conversion::documentSize(const PageSettings& page) const
{
    return tabvane::documentSize(page, columns, delim, input);
}

std::string Conversion::documentText(const PageSettings& page, std::size_t limit) const
{
    return tabvane::documentText(page, columns, delim, input, limit);
}

}  // namespace tabvane
