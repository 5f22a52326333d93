#pragma once

#include "records/dialect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Where each record of a text begins, so that any record can be read
// without reading those before it: a table's rows for a view that shows a
// few at a time. Holds a view of the text, not its cells.
class RecordIndex {
public:
    RecordIndex() = default;
    RecordIndex(std::string_view text, Dialect dialect);

    std::size_t records() const { return starts.size(); }
    // The largest number of cells in one record.
    std::size_t widest() const { return widestRecord; }

    // The cells of record `record` (from 0), read as scanTable reads them.
    std::vector<std::string> cells(std::size_t record) const;

private:
    std::string_view text;
    Dialect dialect = kWholeRecords;
    std::vector<std::uint64_t> starts;
    std::size_t widestRecord = 0;
};

}  // namespace tabvane
