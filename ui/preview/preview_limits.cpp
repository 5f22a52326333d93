/*
 * Finds where the preview stops showing a page by scanning its tags once and counting rows, cells,
 * line breaks and table depth against PreviewLimits. The first count to pass its limit ends the
 * scan through the stop lambda. That lambda records the tables still open and counts the rows
 * after the cut. Only when no count runs out and the page is larger than the byte limit does
 * cutBefore choose the cut.
 */
#include "preview/preview_limits.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

char lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

enum class Tag { Other, Row, Cell, Table, TableEnd, LineBreak };

// The kind of the tag whose "<" is at `at`.
Tag tagAt(std::string_view page, std::size_t at)
{
    std::size_t i = at + 1;
    const bool closing = i < page.size() && page[i] == '/';
    if (closing)
        ++i;
    std::size_t end = i;
    // At most six letters are read, which is enough for "table"; a letter or digit after them
    // marks a longer name, so "<td2" is Other.
    while (end < page.size() && end - i < 6 && std::isalpha(static_cast<unsigned char>(page[end])))
        ++end;
    std::string name;
    for (std::size_t k = i; k < end; ++k)
        name += lower(page[k]);
    if (end < page.size() && std::isalnum(static_cast<unsigned char>(page[end])))
        return Tag::Other;  // a longer name
    if (name == "table")
        return closing ? Tag::TableEnd : Tag::Table;
    // Of the closing tags, only </TABLE> counts; </TR> and </TD> are Other.
    if (closing)
        return Tag::Other;
    if (name == "tr")
        return Tag::Row;
    if (name == "td" || name == "th")
        return Tag::Cell;
    if (name == "br")
        return Tag::LineBreak;
    return Tag::Other;
}

// A place at or before `limit` to end the shown bytes: after the last line
// break, else before the last tag, else at a character's start.
std::size_t cutBefore(std::string_view page, std::size_t limit)
{
    const std::string_view head = page.substr(0, limit);
    const auto line = head.rfind('\n');
    if (line != std::string_view::npos)
        return line + 1;
    const auto tag = head.rfind('<');
    if (tag != std::string_view::npos)
        return tag;
    std::size_t at = limit;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls on a character's first
    // byte.
    while (at > 0 && (static_cast<unsigned char>(page[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

long long rowsFrom(std::string_view page, std::size_t from)
{
    long long count = 0;
    // Counts every row tag from `from` to the page's very end, past any byte limit, so the note
    // gives all the rows not shown.
    for (std::size_t at = page.find('<', from); at != std::string_view::npos; at = page.find('<', at + 1)) {
        if (tagAt(page, at) == Tag::Row)
            ++count;
    }
    return count;
}

}  // namespace

PreviewCut previewCut(std::string_view page, const PreviewLimits& limits)
{
    PreviewCut cut;
    cut.at = page.size();
    long long rows = 0;
    long long cells = 0;
    long long lineBreaks = 0;
    int depth = 0;
    const std::size_t scanned = std::min(page.size(), limits.bytes);
    const auto stop = [&](PreviewCut::Reason reason, std::size_t at) {
        // A tag that starts its line is cut with its indent.
        std::size_t indent = at;
        while (indent > 0 && (page[indent - 1] == ' ' || page[indent - 1] == '\t'))
            --indent;
        // With "\n  <tr>", the cut moves back over the two spaces to just after the newline; a tag
        // that follows text on its line is cut at its '<'.
        if (indent == 0 || page[indent - 1] == '\n')
            at = indent;
        cut.reason = reason;
        cut.at = at;
        cut.openTables = depth;
        // The rows counted include the row whose tag is at the cut, so with the default limit of
        // 20,000 the 20,001st row is the first one hidden.
        cut.hiddenRows = rowsFrom(page, at);
        return cut;
    };
    for (const char* p = page.data(); p < page.data() + scanned;) {
        const auto* open =
            static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(page.data() + scanned - p)));
        if (open == nullptr)
            break;
        const auto at = static_cast<std::size_t>(open - page.data());
        p = open + 1;
        switch (tagAt(page, at)) {
        case Tag::Row:
            if (++rows > limits.rows)
                return stop(PreviewCut::Reason::Rows, at);
            break;
        case Tag::Cell:
            if (++cells > limits.cells)
                return stop(PreviewCut::Reason::Cells, at);
            break;
        case Tag::Table:
            if (++depth > limits.depth) {
                // The refused table is not counted as open.
                --depth;
                return stop(PreviewCut::Reason::Depth, at);
            }
            break;
        case Tag::TableEnd:
            // A stray end tag cannot take the depth below zero.
            depth = std::max(0, depth - 1);
            break;
        case Tag::LineBreak:
            if (++lineBreaks > limits.lineBreaks)
                return stop(PreviewCut::Reason::LineBreaks, at);
            break;
        case Tag::Other:
            break;
        }
    }
    if (page.size() > limits.bytes) {
        const std::size_t at = cutBefore(page, limits.bytes);
        // The tables begun before that point.
        depth = 0;
        for (std::size_t open = page.find('<'); open != std::string_view::npos && open < at;
             open = page.find('<', open + 1)) {
            const Tag tag = tagAt(page, open);
            depth = tag == Tag::Table ? depth + 1 : tag == Tag::TableEnd ? std::max(0, depth - 1) : depth;
        }
        return stop(PreviewCut::Reason::Bytes, at);
    }
    return cut;
}
