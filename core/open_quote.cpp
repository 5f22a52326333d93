/*
 * Finds where an unclosed quote starts by running scanTable with a handler that ignores every cell
 * and keeps only the offset the scanner reports.
 */
#include "open_quote.h"

#include "table_scanner.h"

namespace tabvane {
namespace {

struct UnclosedQuote {
    std::optional<std::size_t> at;

    void startRecord() {}
    void text(std::string_view) {}
    void special(char) {}
    void lineBreak() {}
    void endCell() {}
    bool endRecord() { return true; }
    void quoteNeverClosed(std::size_t opened) { at = opened; }
};

std::size_t lineOf(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

}  // namespace

std::optional<std::size_t> unclosedQuoteLine(std::string_view text, Dialect dialect)
{
    // Most tables have no quote at all; they need no second pass.
    if (!dialect.quoted || text.find('"') == std::string_view::npos)
        return std::nullopt;
    UnclosedQuote finder;
    scanTable(text, dialect, SpecialBytes{}, finder);
    if (!finder.at)
        return std::nullopt;
    return lineOf(text, *finder.at);
}

}  // namespace tabvane
