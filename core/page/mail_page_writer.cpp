/*
 * Sends the modern page through a MailLineSink built on the caller's sink. `lines` is declared
 * before `modern`, so it exists by the time `modern` is built to write into it.
 */
#include "page/mail_page_writer.h"

namespace tabvane {

MailPageWriter::MailPageWriter(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                               Dialect dialect, const TableSurvey& survey, std::string_view charset, Sink& sink)
    : lines(sink), modern(page, format, columns, dialect, survey, charset, lines)
{
}

void MailPageWriter::feed(std::string_view text)
{
    modern.feed(text);
}

void MailPageWriter::finish()
{
    modern.finish();  // finishes `lines`, which finishes the sink
}

std::optional<std::uint64_t> MailPageWriter::unclosedQuote() const
{
    return modern.unclosedQuote();
}

}  // namespace tabvane
