#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "table/column_table.h"
#include "table/table_survey.h"

#include <string_view>

namespace tabvane {

// What the survey of the table must find for a page of `format`, before the
// columns are set up: the modern page and the Markdown table need the shape
// (their rows are padded to the widest), and with numbersRight the number
// columns.
SurveyNeeds surveyNeeds(const PageFormat& format);

// Whether a page of `format` with these columns needs the table's shape:
// the modern page and the Markdown table always, the classic page only when
// a column's face holds 8-bit text, as only then does it matter for the
// character set which columns the table uses.
bool needsShape(const PageFormat& format, const ColumnTable& columns);

// The character set the page states (charsetToState): the cells' facts
// and code page from the survey, and the texts around the cells (the title,
// the colour, the faces of the columns in use and, on the modern page, the
// caption).
std::string_view pageCharset(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                             const TableSurvey& survey);

}  // namespace tabvane
