#pragma once

#include "records/dialect.h"
#include "records/table_scanner.h"
#include "text/input_text.h"

#include <string>
#include <vector>

using CellTable = std::vector<std::vector<std::string>>;

// Collects what each cell holds, a line break inside a cell shown as "|".
struct CellCollector {
    CellTable table;
    std::string cell;
    void startRecord() { table.emplace_back(); }
    void text(std::string_view piece) { cell += piece; }
    void special(char ch) { cell += ch; }
    void lineBreak() { cell += '|'; }
    void endCell() { table.back().push_back(std::move(cell)), cell.clear(); }
    bool endRecord() { return true; }
};

inline CellTable cellsOf(std::string_view text, tabvane::Dialect dialect)
{
    CellCollector collector;
    tabvane::scanTable(text, dialect, tabvane::SpecialBytes{}, collector);
    return collector.table;
}

// The same for a text handed over in pieces cut at `cuts` (ascending offsets).
inline CellTable cellsOfPieces(std::string_view text, tabvane::Dialect dialect, const std::vector<std::size_t>& cuts)
{
    CellCollector collector;
    tabvane::RecordScanner<CellCollector> scanner(dialect, tabvane::SpecialBytes{}, collector);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        scanner.feed(text.substr(from, cut - from));
        from = cut;
    }
    scanner.feed(text.substr(from));
    scanner.finish();
    return collector.table;
}

// The records of a loaded text, each as its cells joined by the separator
// again: for TAB (split literally, the default) that is the line as it stood.
inline std::vector<std::string> recordsOf(const tabvane::InputText& input, tabvane::Dialect dialect = tabvane::kTab)
{
    std::vector<std::string> records;
    for (const auto& cells : cellsOf(input.text(), dialect)) {
        std::string record;
        for (std::size_t i = 0; i < cells.size(); ++i)
            record += (i == 0 ? std::string() : std::string(1, dialect.separator)) + cells[i];
        records.push_back(record);
    }
    return records;
}
