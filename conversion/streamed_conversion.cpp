#include "conversion/streamed_conversion.h"

#include "base/errors.h"
#include "charset/code_page.h"
#include "io/input_source.h"
#include "page/html_writer.h"
#include "page/modern_writer.h"
#include "page/page_texts.h"
#include "records/dialect_detection.h"
#include "records/open_quote.h"
#include "records/table_scanner.h"
#include "table/number_columns.h"
#include "text/input_decoder.h"
#include "text/text_survey.h"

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
                             bool fitTexts)
{
    // Left unset: a page of it is touched only when a read fills it.
    const std::unique_ptr<char[]> bytes(new char[pieceSize]);
    const std::span<char> buffer(bytes.get(), pieceSize);
    constexpr auto kAll = std::numeric_limits<std::uint64_t>::max();
    const bool modern = format.kind == PageKind::Modern;

    // First pass: what the page states, and the columns' look.
    TextSurvey survey;
    ShapeCounter first;
    first.firstOnly = true;
    RecordScanner<ShapeCounter> firstRecord(dialect, kNoSpecials, first);
    bool inFirstRecord = true;
    ShapeCounter all;  // the modern page's shape
    RecordScanner<ShapeCounter> records(dialect, kNoSpecials, all);
    NumberJudge judge;
    RecordScanner<NumberJudge> numbers(dialect, kNoSpecials, judge);
    forEachPiece(input, buffer, kAll, [&](std::string_view text) {
        // The table is the text without the zero bytes that may end it.
        const std::uint64_t before = survey.textLength();
        survey.add(text);
        text = text.substr(0, static_cast<std::size_t>(survey.textLength() - before));
        if (inFirstRecord)
            inFirstRecord = firstRecord.feed(text);
        if (modern)
            records.feed(text);
        if (format.numbersRight)
            numbers.feed(text);
    });
    survey.finish();
    if (inFirstRecord)
        firstRecord.finish();
    records.finish();
    numbers.finish();
    if (survey.zeroInside())
        throw OpenError(cannotOpenMessage(input.name()) + ": not a text file");
    TableOutline outline;
    outline.firstRecordCells = static_cast<int>(std::max<std::size_t>(first.shape.widest, 1));
    if (format.numbersRight)
        outline.numbers = judge.result();
    ColumnTable columns;
    setUp(columns, outline);

    std::size_t used = all.shape.widest;
    if (!modern && facesHaveHighBytes(columns)) {  // rare: only then find out which columns are used
        ShapeCounter counter;
        RecordScanner<ShapeCounter> scanner(dialect, kNoSpecials, counter);
        forEachPiece(input, buffer, survey.textLength(), [&](std::string_view text) { scanner.feed(text); });
        scanner.finish();
        used = counter.shape.widest;
    }
    const TextFacts text = survey.facts();
    const std::string codePage =
        text.highBytes && !text.utf8 ? guessCodePage(survey.codePageSample()) : std::string("windows-1252");
    const TextFacts settings =
        modern ? modernSettingsFacts(page, format, columns, used) : settingsFacts(page, columns, used);
    const std::string_view charset = charsetToState(page.charset, text, settings, codePage);
    StreamReport report;
    PageSettings stated = page;
    if (fitTexts)
        report.fitted = fitTextsToCharset(charset, stated, columns);

    // Second pass: the page.
    std::optional<std::uint64_t> unclosed;
    const auto write = [&](auto& writer) {
        forEachPiece(input, buffer, survey.textLength(), [&](std::string_view piece) { writer.feed(piece); });
        writer.finish();
        unclosed = writer.unclosedQuote();
    };
    if (modern) {
        ModernPageWriter writer(stated, format, columns, dialect,
                                ModernPlan{all.shape.records, all.shape.widest, outline.numbers}, charset, sink);
        write(writer);
    } else {
        ClassicPageWriter writer(stated, columns, dialect, charset, sink);
        write(writer);
    }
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
