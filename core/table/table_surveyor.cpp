/*
 * Builds the same survey as surveyTable from text fed in pieces. add gives each piece to the text
 * facts and then, cut to the table's length, to the scanners the needs call for. finish closes
 * those scanners and gathers their results, so it comes after the last add.
 */
#include "table/table_surveyor.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

}  // namespace

TableSurveyor::TableSurveyor(Dialect dialect, SurveyNeeds needs)
    : needs(needs),
      firstRecord(dialect, kNoSpecials, first),
      records(dialect, kNoSpecials, all),
      numbers(dialect, kNoSpecials, judge)
{
    first.firstOnly = true;
    // A quoted dialect has no quick shape, so add and finish use the full record scanner instead.
    if (!dialect.quoted)
        quickShape.emplace(dialect);
}

void TableSurveyor::add(std::string_view piece)
{
    // The table is the text without the zero bytes that may end it.
    const std::uint64_t before = text.textLength();
    text.add(piece);
    // Keeps only the bytes by which the table's length grew, so ending zero bytes never reach the
    // scanners.
    piece = piece.substr(0, static_cast<std::size_t>(text.textLength() - before));
    if (inFirstRecord)
        inFirstRecord = firstRecord.feed(piece);
    if (needs.shape && quickShape)
        quickShape->add(piece);
    else if (needs.shape)
        records.feed(piece);
    if (needs.numbers)
        numbers.feed(piece);
}

TableSurvey TableSurveyor::finish(const std::string& name, CodePageGuess guess)
{
    text.finish();
    text.checkIsText(name);
    if (inFirstRecord)
        firstRecord.finish();
    TableSurvey survey;
    survey.text = text.facts();
    survey.codePage = text.codePage(guess);
    survey.textLength = text.textLength();
    // An empty text still counts as one cell.
    survey.firstRecordCells = std::max<std::size_t>(first.shape.widest, 1);
    if (needs.shape && quickShape) {
        survey.shape = quickShape->shape();
    } else if (needs.shape) {
        records.finish();
        survey.shape = all.shape;
    }
    if (needs.numbers) {
        numbers.finish();
        survey.numbers = judge.result();
        survey.readings = judge.readings();
    }
    return survey;
}

}  // namespace tabvane
