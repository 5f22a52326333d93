#pragma once

#include "line_store.h"
#include "record_reader.h"

#include <string>
#include <vector>

// The records of a loaded text, split at `delim` (TAB: split literally).
inline std::vector<std::string> recordsOf(const tabvane::LineStore& store, std::string_view delim = "\t")
{
    std::vector<std::string> records;
    tabvane::RecordReader reader(store.text(), delim);
    for (std::string_view record; reader.next(record);)
        records.emplace_back(record);
    return records;
}
