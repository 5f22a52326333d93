/*
 * Runs scanTable with a ShapeCounter to count records and cells, over the whole text or only its
 * first record.
 */
#include "records/table_scanner.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

}  // namespace

std::size_t firstRecordCells(std::string_view text, Dialect dialect)
{
    ShapeCounter counter;
    counter.firstOnly = true;
    scanTable(text, dialect, kNoSpecials, counter);
    // An empty text has no record, so widest stays 0 and is raised to 1.
    return std::max<std::size_t>(counter.shape.widest, 1);
}

TableShape tableShape(std::string_view text, Dialect dialect)
{
    ShapeCounter counter;
    scanTable(text, dialect, kNoSpecials, counter);
    return counter.shape;
}

}  // namespace tabvane
