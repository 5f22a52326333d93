#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "page/page_writer.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/cell_spans.h"
#include "table/chosen_readings.h"
#include "table/column_table.h"
#include "table/table_survey.h"
#include "text/input_text.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tabvane {

// The writer of the page of `format` (ClassicPageWriter, ModernPageWriter,
// MailPageWriter for its form with inline styles, or MarkdownPageWriter),
// its head written, stating `charset`.
std::unique_ptr<PageWriter> makePageWriter(const PageSettings& page, const PageFormat& format,
                                           const ColumnTable& columns, Dialect dialect, const TableSurvey& survey,
                                           std::string_view charset, Sink& sink);

// The page of `format` for a loaded input, written into `sink`, which it
// finishes; `spans` are its merged cells. Returns the columns whose decimal
// mark the page took by choice.
std::vector<ChosenReading> writePage(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                                     const InputText& input, Dialect dialect, Sink& sink, const CellSpans& spans = {});

// The classic page for a loaded input.
void writeDocument(const PageSettings& page, const ColumnTable& columns, const InputText& input, Dialect dialect,
                   Sink& sink);

}  // namespace tabvane
