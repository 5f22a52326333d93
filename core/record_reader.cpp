#include "record_reader.h"

#include <array>

namespace tabvane {
namespace {

// Bytes that end a run of plain text: line breaks, and for CSV the comma and
// the quote.
constexpr auto kLineBreaks = [] {
    std::array<bool, 256> stops{};
    stops['\r'] = stops['\n'] = true;
    return stops;
}();

constexpr auto kCsvStops = [] {
    std::array<bool, 256> stops = kLineBreaks;
    stops[','] = stops['"'] = true;
    return stops;
}();

std::size_t findStop(std::string_view text, std::size_t from, const std::array<bool, 256>& stops)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    while (from < n && !stops[p[from]])
        ++from;
    return from;
}

}  // namespace

std::size_t RecordReader::recordEnd(std::size_t from) const
{
    if (!quoted)
        return findStop(text, from, kLineBreaks);
    bool fieldStart = true;
    for (;;) {
        if (fieldStart && from < text.size() && text[from] == '"') {
            const auto close = detail::closingQuote(text, from + 1);
            if (close == std::string_view::npos)
                return text.size();  // never closed: the rest of the file is in quotes
            from = close + 1;
        }
        from = findStop(text, from, kCsvStops);
        if (from == text.size() || text[from] == '\r' || text[from] == '\n')
            return from;
        fieldStart = text[from] == ',';  // a quote inside a field is ordinary
        ++from;
    }
}

bool RecordReader::next(std::string_view& record)
{
    if (pos >= text.size())
        return false;
    const std::size_t end = recordEnd(pos);
    record = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size())
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    return true;
}

std::size_t cellCount(std::string_view record, std::string_view delim)
{
    std::size_t count = 0;
    forEachCell(record, delim, [&count](Cell) { ++count; });
    return count;
}

}  // namespace tabvane
