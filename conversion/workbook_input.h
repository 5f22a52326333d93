#pragma once

#include "io/input_source.h"
#include "table/cell_spans.h"
#include "workbook/workbook.h"

#include <cstddef>
#include <string>

namespace tabvane {

// Whether `input` starts as a workbook does (a zip archive, or a compound
// file of the old binary kind); read from its start, and rewound.
bool workbookAtStart(io::InputSource& input);

// Opens the workbook `input` holds, by content: a regular file by its name
// where `byName`, anything else (a pipe, standard input) read whole first. Throws OpenError naming
// the input and the reason: an old binary workbook, one protected with a
// password, a zip archive that is damaged or holds no workbook.
workbook::Workbook openWorkbook(io::InputSource& input, bool byName);

// Whether `path` is a regular file that starts as a workbook does; false
// for anything that cannot be opened, which is then read as a table.
bool workbookFile(const std::string& path);

// The workbook in the regular file at `path`, as openWorkbook opens it.
workbook::Workbook openWorkbookFile(const std::string& path);

// A workbook's sheet as comma CSV, and what reading it found.
struct SheetText {
    workbook::SheetReport report;
    std::size_t columns = 0;
    CellSpans spans;  // its merged cells, by the CSV's rows and columns
};

// The sheet at `index` as comma CSV in an unnamed temporary file, to read
// in pieces as any input; `name` stands for it in messages.
io::InputSource sheetAsInput(workbook::Workbook& book, std::size_t index, const std::string& name, SheetText& found);

// The sheet at `index` as comma CSV in memory, refused past `capacity`
// bytes (CapacityError).
std::string sheetInMemory(workbook::Workbook& book, std::size_t index, std::size_t capacity, SheetText& found);

// The page's default title: the file's name for the sheet active when it
// was saved, the name and the sheet's ("FILE – SHEET") for another.
std::string sheetTitle(const std::string& file, const workbook::Workbook& book, std::size_t index);

}  // namespace tabvane
