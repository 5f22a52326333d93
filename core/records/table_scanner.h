#pragma once

#include "records/dialect.h"
#include "records/stop_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tabvane {

// Bytes of a cell's content that the visitor wants apart from the runs of
// text around them (the writer's & < > ").
using SpecialBytes = std::array<bool, 256>;

// Goes through `text` as a table, in one pass, and tells `visitor` what it
// finds:
//   startRecord()      a record begins; or, where the visitor has it,
//   startRecordAt(offset)  the same, with where it begins in the whole text
//   text(piece)        a run of a cell's content; or, where the visitor has it,
//   textWithin(piece, readable)  the same, with how many bytes from its
//                      start may be read (the piece goes on after it)
//   special(byte)      one content byte that `specials` names
//   lineBreak()        a line break inside a quoted cell (CR LF, LF or CR)
//   endCell()          the cell is complete
//   separator()        (optional) the cell is complete and the next begins;
//                      without it the visitor gets endCell() there
//   endRecord()        the record is complete; false stops the walk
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

// The same walk over a text that comes in pieces: each piece is scanned as
// it comes, and a record, a cell, a quoted part or a CR LF may run on from
// one piece into the next. finish() says that the text has ended.
template <class Visitor>
class RecordScanner {
public:
    RecordScanner(Dialect dialect, const SpecialBytes& specials, Visitor& visitor);

    // False once the visitor has stopped the walk; later pieces are ignored.
    bool feed(std::string_view piece);
    void finish();

    // After finish(): where the quote that opened a quoted part never
    // closed stands (an offset into the whole text), if one did.
    std::optional<std::uint64_t> unclosedQuote() const { return neverClosed; }

private:
    // The hot path, made once for a dialect with quotes and once for one
    // without: the latter has no quote tests in its loop.
    template <bool kQuotes>
    const unsigned char* cells(const unsigned char* p, const unsigned char* last, bool quoted);
    // A separator: the cell is complete and the next one begins. A visitor
    // may take that as one step (separator()); for the others it is endCell().
    void endCellAtSeparator()
    {
        if constexpr (requires { visitor.separator(); })
            visitor.separator();
        else
            visitor.endCell();
    }
    // A run of content, and one byte of content that is not in a run: its
    // entity, or the byte itself.
    // A visitor may take the run with how far the piece may be read from its
    // start (textWithin: up to `last`), to copy it in a move of fixed size.
    void run(const unsigned char* from, const unsigned char* to, const unsigned char* last)
    {
        const std::string_view piece(reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from));
        if constexpr (requires { visitor.textWithin(piece, std::size_t{}); })
            visitor.textWithin(piece, static_cast<std::size_t>(last - from));
        else
            visitor.text(piece);
    }
    void startsRecord(const unsigned char* at)
    {
        if constexpr (requires { visitor.startRecordAt(std::uint64_t{}); })
            visitor.startRecordAt(before + static_cast<std::uint64_t>(at - pieceStart));
        else
            visitor.startRecord();
    }
    void single(unsigned char b)
    {
        if (specials[b]) {
            visitor.special(static_cast<char>(b));
        } else {
            const char ch = static_cast<char>(b);
            visitor.text(std::string_view(&ch, 1));
        }
    }

    enum class State : unsigned char {
        RecordStart,  // between records
        AfterCr,  // a record ended at CR: a LF next belongs to it
        CellStart,  // a cell begins (a quote here opens a quoted part)
        Unquoted,  // in a cell, outside quotes
        Quoted,  // in a quoted part
        QuoteInQuoted,  // a quote in a quoted part: doubled, or the closing one
        QuotedAfterCr,  // a line break at CR in a quoted part: a LF next belongs to it
        Stopped,
    };

    Dialect dialect;
    SpecialBytes specials;  // a copy: callers may hand over a temporary
    Visitor& visitor;
    StopBytes outside;  // separator, breaks, specials (and quotes, which need a look)
    unsigned char noStop = 0;  // a byte that is not among them
    State state = State::RecordStart;
    const unsigned char* pieceStart = nullptr;
    std::uint64_t before = 0;  // the text before the current piece
    std::uint64_t quoteOpened = 0;  // where the last quoted part opened
    std::optional<std::uint64_t> neverClosed;
};

// The number of cells of the first record (1 for an empty text).
std::size_t firstRecordCells(std::string_view text, Dialect dialect);

// The number of records, and the largest number of cells in one.
struct TableShape {
    std::size_t records = 0;
    std::size_t widest = 0;
};
TableShape tableShape(std::string_view text, Dialect dialect);

// The part of a visitor that counts each record's cells and leaves their
// content alone; a visitor built on it adds endRecord().
struct CellCounter {
    std::size_t cells = 0;  // of the current record

    void startRecord() { cells = 0; }
    void text(std::string_view) {}
    void special(char) {}
    void lineBreak() {}
    void endCell() { ++cells; }
};

// The visitor that finds a table's shape, of the whole text or (firstOnly)
// of its first record; for a text that comes in pieces (RecordScanner).
struct ShapeCounter : CellCounter {
    bool firstOnly = false;
    TableShape shape;

    bool endRecord()
    {
        ++shape.records;
        shape.widest = cells > shape.widest ? cells : shape.widest;
        return !firstOnly;
    }
};

// ---------------------------------------------------------------------------

namespace detail {

inline std::array<bool, 256> stopTable(Dialect dialect, const SpecialBytes& specials)
{
    std::array<bool, 256> table = specials;
    table['\r'] = table['\n'] = true;
    if (dialect.quoted)
        table['"'] = true;
    if (dialect.separator != '\0')
        table[static_cast<unsigned char>(dialect.separator)] = true;
    return table;
}

}  // namespace detail

template <class Visitor>
RecordScanner<Visitor>::RecordScanner(Dialect dialect, const SpecialBytes& specials, Visitor& visitor)
    : dialect(dialect), specials(specials), visitor(visitor), outside(detail::stopTable(dialect, specials))
{
    // There is one: the specials are a few bytes.
    while (outside.contains(noStop) && noStop < 255)
        ++noStop;
}

template <class Visitor>
bool RecordScanner<Visitor>::feed(std::string_view piece)
{
    const auto* const first = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* const last = first + piece.size();
    const auto* p = first;
    pieceStart = first;
    const struct Passed {  // the piece is behind, however the walk leaves it
        std::uint64_t& before;
        std::size_t size;
        ~Passed() { before += size; }
    } passed{before, piece.size()};
    while (p < last) {
        switch (state) {
        case State::Stopped:
            return false;
        case State::AfterCr:
            state = State::RecordStart;
            if (*p == '\n')
                ++p;
            break;
        case State::RecordStart:
            startsRecord(p);
            state = State::CellStart;
            break;
        case State::CellStart:
            if (dialect.quoted && *p == '"') {
                quoteOpened = before + static_cast<std::uint64_t>(p - pieceStart);
                ++p;
                state = State::Quoted;
            } else {
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            p = dialect.quoted ? cells<true>(p, last, false) : cells<false>(p, last, false);
            break;
        case State::Quoted:  // only a dialect with quotes comes here
            p = cells<true>(p, last, true);
            break;
        case State::QuoteInQuoted:
            if (*p == '"') {  // doubled: one quote of content
                ++p;
                single('"');
                state = State::Quoted;
            } else {  // the closing quote; the rest of the cell is kept as it is
                state = State::Unquoted;
            }
            break;
        case State::QuotedAfterCr:
            state = State::Quoted;
            if (*p == '\n')
                ++p;
            break;
        }
    }
    return state != State::Stopped;
}

// The scanner's hot path: runs of cells, in and out of quoted parts. The
// stop bytes of sixteen bytes at a time are found at once (in a quoted part
// a separator among them is content), and each cell, separator, quote and
// record end among them is handled without a new search. Starts in a quoted
// part when `quoted` (only where kQuotes, the dialect's quotes); leaves at the
// end of the piece or where the visitor stops the walk, with `state` saying
// where the walk goes on.
template <class Visitor>
template <bool kQuotes>
const unsigned char* RecordScanner<Visitor>::cells(const unsigned char* p, const unsigned char* last, bool quoted)
{
    const unsigned char* from = p;  // the cell's content not yet handed over starts here
    // The dialect in registers. Without a separator, a byte that is no
    // stop stands in for it: no stop is ever taken for a separator then.
    const bool separated = dialect.separator != '\0';
    const auto separator = separated ? static_cast<unsigned char>(dialect.separator) : noStop;
    const bool plainSeparator = separated && !specials[separator];
    // Where the last quoted part opened in this piece; its offset is worked
    // out on the way out only.
    const unsigned char* opened = nullptr;
    const auto leave = [&] {
        if (opened != nullptr)
            quoteOpened = before + static_cast<std::uint64_t>(opened - pieceStart);
        return last;
    };
    // A cell begins at `from`; false when the walk must leave the hot path.
    const auto cellBegins = [&]() __attribute__((always_inline))
    {
        if (from == last) {
            state = State::CellStart;
            return false;
        }
        if constexpr (kQuotes) {
            if (*from == '"') {
                opened = from++;
                quoted = true;
            }
        }
        return true;
    };
    // The cell ends at a separator (`from` is just past it).
    const auto atSeparator = [&]() __attribute__((always_inline))
    {
        endCellAtSeparator();
        return cellBegins();
    };
    // The cell and its record end at the break at `stop` (`from` is just
    // past it).
    const auto atBreak = [&](const unsigned char* stop) __attribute__((always_inline))
    {
        visitor.endCell();
        if (!visitor.endRecord()) {
            state = State::Stopped;
            return false;
        }
        const bool cr = *stop == '\r';
        if (cr && from < last && *from == '\n')
            ++from;
        if (from == last) {
            state = cr && from == stop + 1 ? State::AfterCr : State::RecordStart;
            return false;
        }
        startsRecord(from);
        return cellBegins();
    };
    // Handles the stop byte at `stop` in a quoted part; false when the walk
    // must leave (the piece ends where the next byte decides).
    const auto handleQuoted = [&](const unsigned char* stop) __attribute__((always_inline))
    {
        const unsigned char b = *stop;
        if (b == '"') {  // the most common stop in a quoted part
            if (stop > from)
                run(from, stop, last);
            from = stop + 1;
            if (from == last) {
                state = State::QuoteInQuoted;
                return false;
            }
            if (*from == '"') {  // doubled: one quote of content
                ++from;
                single('"');
                return true;
            }
            // The closing quote; the rest of the cell is kept as it is. Most
            // often the cell ends right after it: that is handled at once.
            quoted = false;
            const unsigned char next = *from;
            if (next == separator) {
                ++from;
                return atSeparator();
            }
            if (next == '\r' || next == '\n') {
                const unsigned char* end = from++;
                return atBreak(end);
            }
            return true;
        }
        if (b == separator && plainSeparator)
            return true;  // content
        if (stop > from)
            run(from, stop, last);
        from = stop + 1;
        if (b == '\r' || b == '\n') {
            visitor.lineBreak();
            if (b == '\r') {
                if (from == last) {
                    state = State::QuotedAfterCr;
                    return false;
                }
                if (*from == '\n')
                    ++from;
            }
        } else {
            visitor.special(static_cast<char>(b));
        }
        return true;
    };
    // Handles the stop byte at `stop`; false when the walk must leave the
    // hot path.
    const auto handle = [&](const unsigned char* stop) __attribute__((always_inline))
    {
        if constexpr (kQuotes) {
            if (quoted)
                return handleQuoted(stop);
        }
        if (stop > from)
            run(from, stop, last);
        from = stop + 1;
        const unsigned char b = *stop;
        if (b == separator)
            return atSeparator();
        if (b == '\r' || b == '\n')
            return atBreak(stop);
        single(b);  // a quote inside an unquoted part, or a special byte
        return true;
    };
#if defined(__SSE2__)
    if (outside.wide16()) {
        const unsigned char* block = p;
        while (last - block >= 16) {
            std::uint64_t mask = outside.mask16(block);
            // Stops before `from` are behind already (the LF of a CR LF, an
            // opening or doubled quote).
            if (from > block)
                mask &= from - block >= 16 ? 0U : ~std::uint64_t{0} << (from - block);
            while (mask != 0) {
                const unsigned char* stop = block + __builtin_ctzll(mask);
                if (!handle(stop))
                    return leave();
                mask &= mask - 1;
                // Where the walk took more than the stop byte, it took at
                // most a few bytes (a break, a separator, quotes): the shift
                // stays well under 64.
                if (from > stop + 1)
                    mask &= ~std::uint64_t{0} << (from - block);
            }
            block += 16;
            if (from > block)
                block = from;
        }
        p = std::max(block, from);
    }
#endif
    for (;;) {
        const unsigned char* stop = outside.find(std::max(p, from), last);
        if (stop == last)
            break;
        if (!handle(stop))
            return leave();
        p = stop + 1;
    }
    if (last > from)
        run(from, last, last);
    state = kQuotes && quoted ? State::Quoted : State::Unquoted;
    return leave();
}

template <class Visitor>
void RecordScanner<Visitor>::finish()
{
    switch (state) {
    case State::RecordStart:
    case State::AfterCr:
    case State::Stopped:
        return;
    default:  // the text ends inside a record, perhaps inside a quoted part
        if (state == State::Quoted || state == State::QuotedAfterCr)
            neverClosed = quoteOpened;
        visitor.endCell();
        visitor.endRecord();
        state = State::RecordStart;
    }
}

template <class Visitor>
void scanTable(std::string_view text, Dialect dialect, const SpecialBytes& specials, Visitor& visitor)
{
    RecordScanner<Visitor> scanner(dialect, specials, visitor);
    if (scanner.feed(text))
        scanner.finish();
}

}  // namespace tabvane
