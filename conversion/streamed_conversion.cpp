#include "conversion/streamed_conversion.h"

#include "charset/code_page.h"
#include "io/input_source.h"
#include "page/mail_page_writer.h"
#include "page/page_of_format.h"
#include "page/page_survey.h"
#include "page/page_texts.h"
#include "records/dialect_detection.h"
#include "records/open_quote.h"
#include "records/table_scanner.h"
#include "table/table_surveyor.h"
#include "text/input_decoder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

// Hands the input's text to `each`, piece by piece, from its start, up to
// `limit` bytes of text.
template <class Each>
void forEachPiece(io::InputSource& input, std::span<char> buffer, std::uint64_t limit, Each&& each)
{
    input.rewind();
    InputDecoder decoder;
    for (;;) {
        const std::size_t got = input.read(buffer.data(), buffer.size());
        std::string_view text = got > 0 ? decoder.decode({buffer.data(), got}) : decoder.finish();
        text = text.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(text.size(), limit)));
        limit -= text.size();
        if (!text.empty())
            each(text);
        if (got == 0 || limit == 0)
            return;
    }
}

}  // namespace

StreamReport convertStreamed(io::InputSource& input, Dialect dialect, const PageSettings& page,
                             const PageFormat& format, const ColumnSetup& setUp, Sink& sink, std::size_t pieceSize,
                             bool fitTexts, const CellSpans& spans)
{
    // Left unset: a page of it is touched only when a read fills it.
    const std::unique_ptr<char[]> bytes(new char[pieceSize]);
    const std::span<char> buffer(bytes.get(), pieceSize);
    constexpr auto kAll = std::numeric_limits<std::uint64_t>::max();

    // First pass: what the page states, and the columns' look.
    SurveyNeeds needs = surveyNeeds(format);
    // The columns' setup aligns them and gives them the locale's format, on either page.
    needs.numbers = format.numbersRight || !format.numberLocale.empty();
    TableSurveyor surveyor(dialect, needs);
    forEachPiece(input, buffer, kAll, [&surveyor](std::string_view text) { surveyor.add(text); });
    TableSurvey survey = surveyor.finish(input.name(), guessCodePage);
    survey.spans = spans;
    ColumnTable columns;
    setUp(columns, TableOutline{static_cast<int>(survey.firstRecordCells), survey.numbers});
    if (!survey.shape && needsShape(format, columns)) {  // rare: only then find out which columns are used
        ShapeCounter counter;
        RecordScanner<ShapeCounter> scanner(dialect, kNoSpecials, counter);
        forEachPiece(input, buffer, survey.textLength, [&](std::string_view text) { scanner.feed(text); });
        scanner.finish();
        survey.shape = counter.shape;
    }
    StreamReport report;
    if (!needs.numbers && columns.hasNumberWork()) {
        // Formats given by column: their decimal marks, and which columns
        // are numbers (the modern page sets their figures alike), as a
        // survey of the whole text finds them.
        NumberJudge judge;
        RecordScanner<NumberJudge> scanner(dialect, kNoSpecials, judge);
        forEachPiece(input, buffer, survey.textLength, [&](std::string_view text) { scanner.feed(text); });
        scanner.finish();
        survey.numbers = judge.result();
        survey.readings = judge.readings();
    }
    report.ambiguousReadings = chosenReadings(columns, survey.readings);
    const std::string_view charset = pageCharset(page, format, columns, survey);
    PageSettings stated = page;
    if (fitTexts)
        report.fitted = fitTextsToCharset(charset, stated, columns);

    // Second pass: the page.
    const std::unique_ptr<PageWriter> writer = makePageWriter(stated, format, columns, dialect, survey, charset, sink);
    forEachPiece(input, buffer, survey.textLength, [&writer](std::string_view piece) { writer->feed(piece); });
    writer->finish();
    report.leftOutOfTotals = writer->leftOutOfTotals();
    if (const auto* mail = dynamic_cast<const MailPageWriter*>(writer.get()))
        report.mailPageSize = mail->pageSize();
    const std::optional<std::uint64_t> unclosed = writer->unclosedQuote();
    if (unclosed) {  // rare: only then count the lines up to it
        LineCounter counter(*unclosed);
        forEachPiece(input, buffer, *unclosed, [&](std::string_view piece) { counter.add(piece); });
        report.unclosedQuoteLine = counter.line();
    }
    return report;
}

std::optional<Dialect> dialectAtStart(io::InputSource& input)
{
    // The first records are in the first few pieces.
    constexpr std::size_t kLooked = std::size_t{1} << 16;
    std::vector<char> buffer(kLooked);
    std::string start;
    forEachPiece(input, buffer, kLooked, [&start](std::string_view text) { start.append(text); });
    return detectDialect(start);
}

}  // namespace tabvane
