#pragma once

#include "column_table.h"
#include "html_writer.h"
#include "line_store.h"
#include "page_format.h"
#include "sink.h"

#include <string_view>

namespace tabvane {

// Writes the modern page for the records of `store` into `sink`, each line
// followed by CR LF, and finishes the sink: HTML5 with one style sheet, in
// which each column's look is one class rule that its cells name, the page
// settings are rules too, and the options of `format` apply. Texts from the
// user are escaped as on the classic page. Every row has as many cells as
// the widest one, so that the table is regular. With `format.fragment` only
// the style block and the table are written, every class starting with the
// table's class name and '-'.
void writeModernPage(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                     std::string_view delim, const LineStore& store, Sink& sink);

}  // namespace tabvane
