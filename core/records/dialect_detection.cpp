#include "records/dialect_detection.h"

#include "records/table_scanner.h"

#include <algorithm>
#include <array>
#include <map>

namespace tabvane {
namespace {

// How many of the first records have each number of cells.
struct CellCounts : CellCounter {
    std::map<std::size_t, std::size_t> records;  // cells -> records
    std::size_t seen = 0;

    bool endRecord()
    {
        ++records[cells];
        return ++seen < kDetectionRecords;
    }
};

// How evenly a dialect splits the first records: how many share the
// commonest number of cells (more than one), and how many do not.
struct Evenness {
    std::size_t even = 0;
    std::size_t others = 0;

    bool betterThan(const Evenness& other) const
    {
        return even > other.even || (even == other.even && even > 0 && others < other.others);
    }
};

Evenness evenness(std::string_view text, Dialect dialect)
{
    CellCounts counts;
    scanTable(text, dialect, SpecialBytes{}, counts);
    Evenness found;
    for (const auto& [cells, records] : counts.records) {
        if (cells > 1)
            found.even = std::max(found.even, records);
    }
    found.others = counts.seen - found.even;
    return found;
}

}  // namespace

std::optional<Dialect> detectDialect(std::string_view text)
{
    std::optional<Dialect> chosen;
    Evenness best;
    for (const Dialect& candidate : std::array{kTab, kSemicolon, kCommaCsv}) {
        const Evenness split = evenness(text, candidate);
        if (split.betterThan(best)) {
            chosen = candidate;
            best = split;
        }
    }
    return chosen;
}

}  // namespace tabvane
