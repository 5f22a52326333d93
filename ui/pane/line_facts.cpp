/*
 * Measures a page's lines in one pass; each line's length includes its break, and lines longer
 * than the shown length are listed by zero-based number.
 */
#include "pane/line_facts.h"

LineFacts measureLines(std::string_view text, std::size_t shownLength)
{
    LineFacts facts;
    for (std::size_t start = 0; start < text.size(); ++facts.count) {
        const auto end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::size_t length = next - start;
        facts.longest = std::max(facts.longest, length);
        if (length > shownLength)
            facts.longLines.emplace_back(facts.count, length);
        start = next;
    }
    // For "ab\n" the loop counts one line of length 3, so count ends at 2; empty text gives 1.
    if (text.empty() || text.back() == '\n')
        ++facts.count;  // the empty line after the last break
    return facts;
}
