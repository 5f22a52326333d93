#pragma once

#include "column_table.h"
#include "html_writer.h"
#include "line_store.h"
#include "sink.h"

#include <string>

namespace tabvane {

// Everything one conversion works on: the loaded input, the delimiter its
// records are split at, the column count of its first record and the look
// of each column. The window owns one for the whole run, the converter one
// per input.
class Conversion {
public:
    ColumnTable columns;
    int colcount = 0;  // cells of the first record, after the analysis
    std::string delim;  // ";", TAB, "," (quote-aware CSV), or empty
    LineStore input;

    // Loads `path` and sets the delimiter; throws and changes nothing when
    // the file cannot be read.
    void load(const std::string& path, const std::string& delimiter);

    // Sets colcount to the number of cells of the first record and resets
    // those columns. Returns colcount.
    int analyseColumns();

    // The page for the current input and settings.
    void write(const PageSettings& page, Sink& sink) const;
    std::string documentText(const PageSettings& page, std::size_t limit = kMemoCapacity) const;
    std::size_t documentSize(const PageSettings& page) const;
};

}  // namespace tabvane
