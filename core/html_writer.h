#pragma once

#include "column_table.h"
#include "dialect.h"
#include "input_text.h"
#include "page_settings.h"
#include "sink.h"

#include <cstddef>
#include <string_view>

namespace tabvane {

// Writes the HTML page for the records of `input`, each line followed by CR
// LF, into `sink`, and finishes the sink. Cells are the records split as
// `dialect` says; cell k takes the look of column k+1. Texts from the user
// are escaped.
void writeDocument(const PageSettings& page, const ColumnTable& columns, const InputText& input, Dialect dialect,
                   Sink& sink);

// The number of bytes of that document.
std::size_t documentSize(const PageSettings& page, const ColumnTable& columns, const InputText& input,
                         Dialect dialect);

// Appends `text` with & < > " replaced by their character references.
void appendEscaped(Sink& sink, std::string_view text);

}  // namespace tabvane
