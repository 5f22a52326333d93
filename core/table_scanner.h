#pragma once

#include "dialect.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tabvane {

// Bytes of a cell's content that the visitor wants apart from the runs of
// text around them (the writer's & < > ").
using SpecialBytes = std::array<bool, 256>;

// Goes through `text` as a table, in one pass, and tells `visitor` what it
// finds:
//   startRecord()      a record begins
//   text(piece)        a run of a cell's content
//   special(byte)      one content byte that `specials` names
//   lineBreak()        a line break inside a quoted cell (CR LF, LF or CR)
//   endCell()          the cell is complete
//   endRecord()        the record is complete; false stops the walk
//   quoteNeverClosed(at)  optional: the quote at offset `at` opened a cell
//                      that runs to the end of the text
//
// This is the one rule for records and cells. A record ends at CR LF, LF or a
// lone CR (in a quoted dialect only outside quotes); a break at the very end
// of the text starts no further record, so an empty text has no records.
// Cells are split at the dialect's separator: a record with n separators has
// n + 1 cells. In a quoted dialect, a cell that begins with a quote runs to
// the next quote that is not doubled, "" inside it is one quote, and the
// text after the closing quote is kept as it is; a quote anywhere else is
// ordinary, and a quote never closed runs to the end of the text. Without
// quotes a quote is an ordinary character.
template <class Visitor>
void scanTable(std::string_view text, Dialect dialect, const SpecialBytes& specials, Visitor& visitor);

// The number of cells of the first record (1 for an empty text).
std::size_t firstRecordCells(std::string_view text, Dialect dialect);

// The number of records, and the largest number of cells in one.
struct TableShape {
    std::size_t records = 0;
    std::size_t widest = 0;
};
TableShape tableShape(std::string_view text, Dialect dialect);

// ---------------------------------------------------------------------------

namespace detail {

enum Stop : unsigned char { Plain, Separator, Break, Quote, Special };

struct StopTable {
    std::array<unsigned char, 256> kind{};
};

inline StopTable stopsFor(Dialect dialect, const SpecialBytes& specials, bool inQuotes)
{
    StopTable table;
    for (int b = 0; b < 256; ++b) {
        if (specials[static_cast<std::size_t>(b)])
            table.kind[static_cast<std::size_t>(b)] = Special;
    }
    table.kind['\r'] = table.kind['\n'] = Break;
    if (dialect.quoted)
        table.kind['"'] = Quote;
    if (!inQuotes && dialect.separator != '\0')
        table.kind[static_cast<unsigned char>(dialect.separator)] = Separator;
    return table;
}

inline std::size_t breakLength(std::string_view text, std::size_t at)
{
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace detail

template <class Visitor>
void scanTable(std::string_view text, Dialect dialect, const SpecialBytes& specials, Visitor& visitor)
{
    using namespace detail;
    const StopTable outside = stopsFor(dialect, specials, false);
    const StopTable inside = stopsFor(dialect, specials, true);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Hands over the plain run [from, i) and leaves i on the next stop.
    const auto runTo = [&](const StopTable& stops) {
        const std::size_t from = i;
        while (i < n && stops.kind[bytes[i]] == Plain)
            ++i;
        if (i > from)
            visitor.text(text.substr(from, i - from));
    };
    while (i < n) {
        visitor.startRecord();
        bool recordDone = false;
        while (!recordDone) {
            // One cell. In a quoted dialect a leading quote opens a quoted part.
            if (dialect.quoted && i < n && bytes[i] == '"') {
                const std::size_t opened = i;
                ++i;
                for (;;) {
                    runTo(inside);
                    if (i == n) {  // never closed
                        if constexpr (requires { visitor.quoteNeverClosed(opened); })
                            visitor.quoteNeverClosed(opened);
                        break;
                    }
                    const unsigned char b = bytes[i];
                    if (b == '"') {
                        if (i + 1 < n && bytes[i + 1] == '"') {
                            specials['"'] ? visitor.special('"') : visitor.text(text.substr(i, 1));
                            i += 2;
                            continue;
                        }
                        ++i;  // the closing quote
                        break;
                    }
                    if (b == '\r' || b == '\n') {
                        visitor.lineBreak();
                        i += breakLength(text, i);
                        continue;
                    }
                    visitor.special(static_cast<char>(b));
                    ++i;
                }
            }
            // The rest of the cell: up to a separator, a line break or the end.
            for (;;) {
                runTo(outside);
                const unsigned char kind = i == n ? static_cast<unsigned char>(Break) : outside.kind[bytes[i]];
                if (kind == Separator) {
                    ++i;
                    visitor.endCell();
                    break;
                }
                if (kind == Break) {  // or the end of the text
                    if (i < n)
                        i += breakLength(text, i);
                    visitor.endCell();
                    if (!visitor.endRecord())
                        return;
                    recordDone = true;
                    break;
                }
                // A quote inside an unquoted part, or a special byte.
                const unsigned char b = bytes[i];
                specials[b] ? visitor.special(static_cast<char>(b)) : visitor.text(text.substr(i, 1));
                ++i;
            }
        }
    }
}

}  // namespace tabvane
