/*
 * Picks the writer for a page format and drives one page through it. writePage surveys the whole
 * input for what the format and columns need, builds the writer, feeds it the full text once and
 * then finishes it. It returns the readings chosen for the columns.
 */
#include "page/page_of_format.h"

#include "page/html_writer.h"
#include "page/mail_page_writer.h"
#include "page/markdown_writer.h"
#include "page/modern_writer.h"
#include "page/page_survey.h"

namespace tabvane {

std::unique_ptr<PageWriter> makePageWriter(const PageSettings& page, const PageFormat& format,
                                           const ColumnTable& columns, Dialect dialect, const TableSurvey& survey,
                                           std::string_view charset, Sink& sink)
{
    // Markdown is checked first, so its other options never choose another writer.
    if (format.kind == PageKind::Markdown)
        return std::make_unique<MarkdownPageWriter>(format, columns, dialect, survey, sink);
    // Inline styles choose the mail writer only for a modern page; a classic page never reads
    // them.
    if (format.kind == PageKind::Modern && format.inlineStyles)
        return std::make_unique<MailPageWriter>(page, format, columns, dialect, survey, charset, sink);
    if (format.kind == PageKind::Modern)
        return std::make_unique<ModernPageWriter>(page, format, columns, dialect, survey, charset, sink);
    return std::make_unique<ClassicPageWriter>(page, columns, dialect, charset, sink, survey.readings);
}

std::vector<ChosenReading> writePage(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                                     const InputText& input, Dialect dialect, Sink& sink, const CellSpans& spans)
{
    SurveyNeeds needs = surveyNeeds(format);
    // The format's needs are widened by the columns: number work asks for numbers even when the
    // format does not.
    needs.shape = needsShape(format, columns);
    needs.numbers = needs.numbers || columns.hasNumberWork();
    TableSurvey survey = surveyTable(input, dialect, needs);
    survey.spans = spans;
    const std::unique_ptr<PageWriter> writer =
        makePageWriter(page, format, columns, dialect, survey, pageCharset(page, format, columns, survey), sink);
    writer->feed(input.text());
    writer->finish();
    return chosenReadings(columns, survey.readings);
}

void writeDocument(const PageSettings& page, const ColumnTable& columns, const InputText& input, Dialect dialect,
                   Sink& sink)
{
    // A default PageFormat is a classic page, so this writes the classic page.
    writePage(page, PageFormat{}, columns, input, dialect, sink);
}

}  // namespace tabvane
