/*
 * Derives a table's shape by running scanTable with a Counter visitor and no special bytes. The
 * first-record variant ends the walk early by having endRecord return false.
 */
#include "table_scanner.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

// Counts cells and records; stops after the first record when asked to.
struct Counter {
    bool firstOnly = false;
    std::size_t cells = 0;
    TableShape shape;

    void startRecord() { cells = 0; }
    void text(std::string_view) {}
    void special(char) {}
    void lineBreak() {}
    void endCell() { ++cells; }
    bool endRecord()
    {
        ++shape.records;
        shape.widest = std::max(shape.widest, cells);
        // With firstOnly set, returning false stops the scan once the first record has been
        // counted.
        return !firstOnly;
    }
};

}  // namespace

std::size_t firstRecordCells(std::string_view text, Dialect dialect)
{
    Counter counter;
    counter.firstOnly = true;
    scanTable(text, dialect, kNoSpecials, counter);
    // An empty text has no records, so widest stays 0 and is raised to 1 here.
    return std::max<std::size_t>(counter.shape.widest, 1);
}

TableShape tableShape(std::string_view text, Dialect dialect)
{
    Counter counter;
    scanTable(text, dialect, kNoSpecials, counter);
    return counter.shape;
}

}  // namespace tabvane
