#include "records/open_quote.h"

#include "records/table_scanner.h"

namespace tabvane {

void LineCounter::add(std::string_view text)
{
    for (std::size_t i = 0; i < text.size() && seen < offset; ++i, ++seen) {
        const char ch = text[i];
        if (ch == '\n') {
            lines += afterCr ? 0 : 1;  // the LF of a CR LF ends no further line
            afterCr = false;
        } else {
            afterCr = ch == '\r';
            lines += afterCr ? 1 : 0;
        }
    }
}

std::optional<std::size_t> unclosedQuoteLine(std::string_view text, Dialect dialect)
{
    // Most tables have no quote at all; they need no second pass.
    if (!dialect.quoted || text.find('"') == std::string_view::npos)
        return std::nullopt;
    ShapeCounter shape;
    RecordScanner<ShapeCounter> scanner(dialect, SpecialBytes{}, shape);
    scanner.feed(text);
    scanner.finish();
    const std::optional<std::uint64_t> at = scanner.unclosedQuote();
    if (!at)
        return std::nullopt;
    LineCounter counter(*at);
    counter.add(text);
    return counter.line();
}

}  // namespace tabvane
