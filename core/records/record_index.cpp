/*
 * Builds the index in one scanTable pass whose visitor stores each record's start offset and the
 * widest cell count; cells() then scans again from one stored start and stops after that record.
 */
#include "records/record_index.h"

#include "records/table_scanner.h"

namespace tabvane {
namespace {

struct StartFinder : CellCounter {
    std::vector<std::uint64_t>* starts = nullptr;
    std::size_t widest = 0;

    void startRecordAt(std::uint64_t offset)
    {
        starts->push_back(offset);
        startRecord();
    }
    bool endRecord()
    {
        widest = cells > widest ? cells : widest;
        // True keeps the walk going through every record.
        return true;
    }
};

// The cells of the first record of a text.
struct FirstRecord {
    // Starts with one empty cell, so an empty record gives one empty string; each separator opens
    // a further cell.
    std::vector<std::string> cells{std::string()};

    void startRecord() {}
    void text(std::string_view piece) { cells.back() += piece; }
    void special(char byte) { cells.back() += byte; }
    void lineBreak() { cells.back() += '\n'; }
    void separator() { cells.emplace_back(); }
    void endCell() {}
    // False stops the scan after the first record, so reading one record costs about its own
    // length.
    bool endRecord() { return false; }
};

}  // namespace

RecordIndex::RecordIndex(std::string_view text, Dialect dialect) : text(text), dialect(dialect)
{
    StartFinder finder;
    finder.starts = &starts;
    scanTable(text, dialect, SpecialBytes{}, finder);
    widestRecord = finder.widest;
}

std::vector<std::string> RecordIndex::cells(std::size_t record) const
{
    FirstRecord first;
    // A record past the last leaves the single empty cell.
    if (record < starts.size())
        scanTable(text.substr(starts[record]), dialect, SpecialBytes{}, first);
    return first.cells;
}

}  // namespace tabvane
