#include "page/markdown_writer.h"

#include "records/table_scanner.h"

#include <array>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// What each byte of a cell becomes where it would otherwise be markup, end
// the cell or be trimmed; empty for the bytes that stay as they are.
// Backslashes keep the punctuation that starts emphasis, code, links and
// strikethrough (and a backslash itself) as text; entities keep HTML out.
constexpr auto kEscapes = [] {
    std::array<std::string_view, 256> escapes{};
    escapes['\\'] = "\\\\";
    escapes['`'] = "\\`";
    escapes['*'] = "\\*";
    escapes['_'] = "\\_";
    escapes['['] = "\\[";
    escapes[']'] = "\\]";
    escapes['~'] = "\\~";
    escapes['|'] = "\\|";
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    return escapes;
}();

// A cell's spaces and TABs at its start and end are trimmed by the reader;
// there they are written as character references.
constexpr std::string_view kSpaceReference = "&#32;";
constexpr std::string_view kTabReference = "&#9;";

// Kept back at most this much of a run of spaces, not knowing whether the
// cell ends after it; a longer run is written as references, which read
// back the same.
constexpr std::size_t kHeldSpaces = 256;

constexpr SpecialBytes kSpecials = [] {
    SpecialBytes bytes{};
    for (std::size_t b = 0; b < kEscapes.size(); ++b)
        bytes[b] = !kEscapes[b].empty();
    bytes[' '] = bytes['\t'] = true;
    return bytes;
}();

std::string_view delimiterOf(std::int32_t align)
{
    switch (align) {
    case AlignCenter:
        return ":-:";
    case AlignRight:
        return "--:";
    default:
        return ":--";
    }
}

std::string_view referenceOf(char blank)
{
    return blank == '\t' ? kTabReference : kSpaceReference;
}

// The text of one cell, as the scanner hands it over: escaped, with its
// emphasis around it once it holds anything, and its blanks at either end
// kept as references.
class MarkdownCell {
public:
    explicit MarkdownCell(Sink& sink) : sink(sink) {}

    void start(std::string_view cellEmphasis)
    {
        emphasis = cellEmphasis;
        opened = false;
        leading = true;
        held.clear();
    }
    void text(std::string_view piece)
    {
        if (piece.empty())
            return;
        content();
        sink.append(piece);
    }
    void special(char ch)
    {
        if (ch == ' ' || ch == '\t') {
            blank(ch);
            return;
        }
        content();
        sink.append(kEscapes[static_cast<unsigned char>(ch)]);
    }
    void lineBreak()
    {
        content();
        sink.append("<br>");
    }
    void end()
    {
        for (char ch : held)
            sink.append(referenceOf(ch));
        held.clear();
        if (opened)
            sink.append(emphasis);
    }

private:
    void open()
    {
        if (!opened) {
            sink.append(emphasis);
            opened = true;
        }
    }
    // Text that is not a blank: the blanks held before it are inside the cell.
    void content()
    {
        open();
        sink.append(held);
        held.clear();
        leading = false;
    }
    void blank(char ch)
    {
        open();
        if (leading || held.size() >= kHeldSpaces)
            sink.append(referenceOf(ch));
        else
            held.push_back(ch);
    }

    Sink& sink;
    std::string_view emphasis;
    bool opened = false;
    bool leading = true;
    std::string held;
};

// Writes the rows as the scanner finds them, each padded to `widest` cells.
class MarkdownRows {
public:
    MarkdownRows(const PageFormat& format, const ColumnTable& columns, std::size_t widest, Sink& sink)
        : sink(sink), cell(sink), widest(widest), header(format.header)
    {
        for (std::size_t c = 1; c <= widest; ++c) {
            const ColumnAttributes look = columns.column(static_cast<int>(c));
            emphasis.emplace_back(look.bold && look.italic ? "***" : look.bold ? "**" : look.italic ? "*" : "");
            delimiters.append(" ").append(delimiterOf(look.align)).append(" |");
        }
    }

    void startRecord()
    {
        if (record == 0 && !header)
            writeEmptyHeader();
        sink.append("|");
        k = 0;
        startCell();
    }
    void text(std::string_view piece) { cell.text(piece); }
    void special(char ch) { cell.special(ch); }
    void lineBreak() { cell.lineBreak(); }
    void endCell()
    {
        cell.end();
        sink.append(" |");
        ++k;
    }
    void separator()
    {
        endCell();
        startCell();
    }
    bool endRecord()
    {
        for (std::size_t c = k; c < widest; ++c)
            sink.append("  |");
        sink.append("\n");
        if (record == 0 && header)
            writeDelimiters();
        ++record;
        return true;
    }

private:
    void startCell()
    {
        sink.append(" ");
        cell.start(k < emphasis.size() ? std::string_view(emphasis[k]) : std::string_view());
    }
    void writeEmptyHeader()
    {
        sink.append("|");
        for (std::size_t c = 0; c < widest; ++c)
            sink.append("  |");
        sink.append("\n");
        writeDelimiters();
    }
    void writeDelimiters()
    {
        sink.append("|");
        sink.append(delimiters);
        sink.append("\n");
    }

    Sink& sink;
    MarkdownCell cell;
    std::size_t widest;
    bool header;
    std::vector<std::string> emphasis;  // column c at c - 1
    std::string delimiters;
    std::size_t record = 0;
    std::size_t k = 0;
};

}  // namespace

struct MarkdownPageWriter::Rows {
    Rows(const PageFormat& format, const ColumnTable& columns, std::size_t widest, Dialect dialect, Sink& sink)
        : rows(format, columns, widest, sink), scanner(dialect, kSpecials, rows)
    {
    }
    MarkdownRows rows;
    RecordScanner<MarkdownRows> scanner;
};

MarkdownPageWriter::MarkdownPageWriter(const PageFormat& format, const ColumnTable& columns, Dialect dialect,
                                       const TableSurvey& survey, Sink& sink)
    : sink(sink)
{
    const TableShape shape = survey.shape.value_or(TableShape{});
    rows = std::make_unique<Rows>(format, columns, shape.widest, dialect, sink);
    if (!format.caption.empty()) {
        appendMarkdownText(sink, format.caption);
        sink.append("\n\n");
    }
}

MarkdownPageWriter::~MarkdownPageWriter() = default;

void MarkdownPageWriter::feed(std::string_view text)
{
    rows->scanner.feed(text);
}

std::optional<std::uint64_t> MarkdownPageWriter::unclosedQuote() const
{
    return rows->scanner.unclosedQuote();
}

void MarkdownPageWriter::finish()
{
    rows->scanner.finish();
    sink.finish();
}

PageFormat renderedForm(const PageFormat& format)
{
    PageFormat rendered;
    rendered.kind = PageKind::Modern;
    rendered.header = format.header;
    rendered.caption = format.caption;
    rendered.numbersRight = format.numbersRight;
    return rendered;
}

void appendMarkdownText(Sink& sink, std::string_view text)
{
    MarkdownCell cell(sink);
    cell.start({});
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool lineBreak = ch == '\r' || ch == '\n';
        if (!kSpecials[static_cast<unsigned char>(ch)] && !lineBreak)
            continue;
        cell.text(text.substr(run, i - run));
        if (!lineBreak)
            cell.special(ch);
        else if (ch == '\n' || i + 1 == text.size() || text[i + 1] != '\n')
            cell.lineBreak();  // CR LF, LF or CR: one break
        run = i + 1;
    }
    cell.text(text.substr(run));
    cell.end();
}

}  // namespace tabvane
