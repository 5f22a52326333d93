/*
 * Surveys a whole loaded input in one call: its facts and code page come from the load, and the
 * first record's width, and optionally the shape and number verdicts, come from scans of its text.
 */
#include "table/table_survey.h"

#include "records/quick_shape.h"
#include "records/table_scanner.h"
#include "table/number_columns.h"

namespace tabvane {

TableSurvey surveyTable(const InputText& input, Dialect dialect, SurveyNeeds needs)
{
    TableSurvey survey;
    survey.text = input.facts();
    survey.codePage = input.codePage();
    survey.textLength = input.text().size();
    survey.firstRecordCells = firstRecordCells(input.text(), dialect);
    if (needs.shape)
        survey.shape = quickTableShape(input.text(), dialect);
    if (needs.numbers) {
        NumberJudge judge;
        scanTable(input.text(), dialect, SpecialBytes{}, judge);
        survey.numbers = judge.result();
        survey.readings = judge.readings();
    }
    return survey;
}

}  // namespace tabvane
