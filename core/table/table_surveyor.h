#pragma once

#include "records/dialect.h"
#include "records/quick_shape.h"
#include "records/table_scanner.h"
#include "table/number_columns.h"
#include "table/table_survey.h"
#include "text/text_survey.h"

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// Makes the survey of a text that comes in pieces, in one pass over them.
class TableSurveyor {
public:
    TableSurveyor(Dialect dialect, SurveyNeeds needs);
    TableSurveyor(const TableSurveyor&) = delete;  // the scanners hold its visitors
    TableSurveyor& operator=(const TableSurveyor&) = delete;

    void add(std::string_view piece);

    // The survey of the text that was added. Throws OpenError when the
    // input `name` is not a text file (TextSurvey::checkIsText).
    TableSurvey finish(const std::string& name, CodePageGuess guess);

private:
    SurveyNeeds needs;
    TextSurvey text;
    ShapeCounter first;
    RecordScanner<ShapeCounter> firstRecord;
    bool inFirstRecord = true;
    ShapeCounter all;
    RecordScanner<ShapeCounter> records;
    std::optional<QuickShapeCounter> quickShape;  // in a dialect without quotes, in place of `records`
    NumberJudge judge;
    RecordScanner<NumberJudge> numbers;
};

}  // namespace tabvane
