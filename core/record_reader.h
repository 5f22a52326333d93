#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tabvane {

inline constexpr std::string_view kComma = ",";

// Whether `delim` asks for comma CSV with quotes (RFC 4180, read leniently).
// Every other delimiter splits literally: a quote is an ordinary character.
inline bool quoteAware(std::string_view delim)
{
    return delim == kComma;
}

// Goes through a text record by record. A record ends at CR LF, LF or a lone
// CR; for comma CSV only outside quotes. A break at the very end of the text
// starts no further record, so an empty text has no records.
class RecordReader {
public:
    RecordReader(std::string_view text, std::string_view delim) : text(text), quoted(quoteAware(delim)) {}

    // The next record without its break; false when the text is used up.
    bool next(std::string_view& record);

private:
    std::size_t recordEnd(std::size_t from) const;

    std::string_view text;
    std::size_t pos = 0;
    bool quoted;
};

// One cell of a record. A quoted cell's text starts after its opening quote
// and runs to the cell's end, closing quote and any text after it included;
// forEachPiece turns it into what the cell holds.
struct Cell {
    std::string_view text;
    bool quoted = false;
};

// Calls onCell(Cell) for each cell of `record`, split at `delim` (a one-
// character text; an empty one leaves the record whole). A record with n
// delimiters outside quotes has n + 1 cells.
template <class OnCell>
void forEachCell(std::string_view record, std::string_view delim, OnCell&& onCell);

// Calls onText(piece) for the runs of the cell's content and onBreak() for
// each line break inside quotes (CR LF, LF or a lone CR). In a quoted cell
// "" is one quote and the text after the closing quote is kept as it is.
template <class OnText, class OnBreak>
void forEachPiece(Cell cell, OnText&& onText, OnBreak&& onBreak);

// The number of cells of a record.
std::size_t cellCount(std::string_view record, std::string_view delim);

// ---------------------------------------------------------------------------

namespace detail {

// Index of the quote that closes a quoted text starting at `from`, or npos
// when it is never closed. Doubled quotes are skipped.
inline std::size_t closingQuote(std::string_view text, std::size_t from)
{
    while (from < text.size()) {
        const void* found = std::memchr(text.data() + from, '"', text.size() - from);
        if (found == nullptr)
            return std::string_view::npos;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (at + 1 < text.size() && text[at + 1] == '"') {
            from = at + 2;
            continue;
        }
        return at;
    }
    return std::string_view::npos;
}

inline std::size_t find(std::string_view text, char ch, std::size_t from)
{
    if (from >= text.size())
        return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, ch, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

}  // namespace detail

template <class OnCell>
void forEachCell(std::string_view record, std::string_view delim, OnCell&& onCell)
{
    if (delim.size() != 1) {
        onCell(Cell{record, false});
        return;
    }
    const char d = delim.front();
    if (!quoteAware(delim)) {
        for (;;) {
            const auto cut = detail::find(record, d, 0);
            onCell(Cell{record.substr(0, cut), false});
            if (cut == std::string_view::npos)
                return;
            record.remove_prefix(cut + 1);
        }
    }
    for (;;) {
        const bool quoted = !record.empty() && record.front() == '"';
        std::size_t searchFrom = 0;
        if (quoted) {
            const auto close = detail::closingQuote(record, 1);
            searchFrom = close == std::string_view::npos ? record.size() : close + 1;
        }
        const auto cut = detail::find(record, d, searchFrom);
        const std::string_view cell = record.substr(0, cut);
        onCell(Cell{quoted ? cell.substr(1) : cell, quoted});
        if (cut == std::string_view::npos)
            return;
        record.remove_prefix(cut + 1);
    }
}

template <class OnText, class OnBreak>
void forEachPiece(Cell cell, OnText&& onText, OnBreak&& onBreak)
{
    std::string_view text = cell.text;
    if (!cell.quoted) {
        onText(text);
        return;
    }
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '"') {
            onText(text.substr(run, i - run));
            if (i + 1 < text.size() && text[i + 1] == '"') {  // "" is one quote
                run = i + 1;
                i += 2;
                continue;
            }
            onText(text.substr(i + 1));  // after the closing quote: as it is
            return;
        }
        if (ch == '\r' || ch == '\n') {
            onText(text.substr(run, i - run));
            onBreak();
            i += (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            run = i;
            continue;
        }
        ++i;
    }
    onText(text.substr(run));
}

}  // namespace tabvane
