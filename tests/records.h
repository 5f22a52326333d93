#pragma once

#include "line_store.h"
#include "table_scanner.h"

#include <string>
#include <vector>

using CellTable = std::vector<std::vector<std::string>>;

// What each cell of a text holds, a line break inside a cell shown as "|".
inline CellTable cellsOf(std::string_view text, std::string_view delim)
{
    struct Collector {
        CellTable table;
        std::string cell;
        void startRecord() { table.emplace_back(); }
        void text(std::string_view piece) { cell += piece; }
        void special(char ch) { cell += ch; }
        void lineBreak() { cell += '|'; }
        void endCell() { table.back().push_back(std::move(cell)), cell.clear(); }
        bool endRecord() { return true; }
    } collector;
    tabvane::scanTable(text, delim, tabvane::SpecialBytes{}, collector);
    return collector.table;
}

// The records of a loaded text, each as its cells joined by `delim` again:
// for TAB (split literally, the default) that is the line as it stood.
inline std::vector<std::string> recordsOf(const tabvane::LineStore& store, std::string_view delim = "\t")
{
    std::vector<std::string> records;
    for (const auto& cells : cellsOf(store.text(), delim)) {
        std::string record;
        for (std::size_t i = 0; i < cells.size(); ++i)
            record += (i == 0 ? "" : std::string(delim)) + cells[i];
        records.push_back(record);
    }
    return records;
}
