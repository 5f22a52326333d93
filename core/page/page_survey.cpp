#include "page/page_survey.h"

#include "text/page_charset.h"
#include "text/text_decoding.h"

#include <algorithm>
#include <cstddef>

namespace tabvane {
namespace {

bool facesHaveHighBytes(const ColumnTable& columns)
{
    for (int c = 1; c <= columns.reached(); ++c) {
        if (hasHighBytes(columns.column(c).face))
            return true;
    }
    return false;
}

// Pieces are separated by ASCII tag text, so the page is valid UTF-8
// exactly when every piece that reaches it is. A face of ASCII text changes
// nothing, so a survey without the shape may leave the faces out when none
// of them holds 8-bit text.
TextFacts textsAroundCells(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                           std::size_t usedColumns)
{
    TextFacts facts = TextFacts::of(page.title) + TextFacts::of(page.bgcolor);
    const int last = static_cast<int>(std::min<std::size_t>(usedColumns, static_cast<std::size_t>(columns.reached())));
    for (int c = 1; c <= last; ++c)
        facts = facts + TextFacts::of(columns.column(c).face);
    if (format.kind == PageKind::Modern)
        facts = facts + TextFacts::of(format.caption);
    return facts;
}

}  // namespace

SurveyNeeds surveyNeeds(const PageFormat& format)
{
    const bool regular = format.kind != PageKind::Classic;
    return {.shape = regular, .numbers = (regular && format.numbersRight) || !format.numberLocale.empty()};
}

bool needsShape(const PageFormat& format, const ColumnTable& columns)
{
    return format.kind != PageKind::Classic || facesHaveHighBytes(columns);
}

std::string_view pageCharset(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                             const TableSurvey& survey)
{
    const std::size_t used = survey.shape ? survey.shape->widest : 0;
    return charsetToState(page.charset, survey.text, textsAroundCells(page, format, columns, used), survey.codePage);
}

}  // namespace tabvane
