#pragma once

#include "records/dialect.h"
#include "records/table_scanner.h"
#include "table/cell_spans.h"
#include "table/number_reading.h"
#include "text/input_text.h"
#include "text/page_charset.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// What a page states before its first row, as far as the table's text
// tells it: the cells' character facts and the code page their 8-bit text
// is stated in, the cells of the first record (from which the columns are
// set up) and, where asked for, the shape (the rows are padded to the
// widest, and the faces of the columns it uses count for the character set)
// and the number columns.
struct TableSurvey {
    TextFacts text;
    std::string codePage = "windows-1252";  // TextSurvey::codePage
    std::uint64_t textLength = 0;  // the table: the text without the zero bytes that end it
    std::size_t firstRecordCells = 1;  // 1 for an empty text
    std::optional<TableShape> shape;
    std::vector<bool> numbers;  // NumberJudge::result()
    std::vector<NumberReading> readings;  // NumberJudge::readings(), with the numbers
    CellSpans spans;  // the merged cells of a workbook's sheet; none for a text
};

// What a survey finds besides what it always does.
struct SurveyNeeds {
    bool shape = false;
    bool numbers = false;
};

// The survey of a loaded input, whose text is whole and whose facts and
// code page were found when it was loaded.
TableSurvey surveyTable(const InputText& input, Dialect dialect, SurveyNeeds needs);

}  // namespace tabvane
