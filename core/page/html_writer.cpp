#include "page/html_writer.h"

#include "page/number_cells.h"
#include "records/table_scanner.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tabvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The character reference for each byte that needs one; empty for the rest.
constexpr auto kEntities = [] {
    std::array<std::string_view, 256> entities{};
    entities['&'] = "&amp;";
    entities['<'] = "&lt;";
    entities['>'] = "&gt;";
    entities['"'] = "&quot;";
    return entities;
}();

// Hands `text` to `append` in pieces: runs of plain bytes, and a character
// reference in place of each byte that needs one.
template <class Append>
void forEachEscapedPiece(std::string_view text, Append&& append)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view entity = kEntities[static_cast<unsigned char>(text[i])];
        if (entity.empty())
            continue;
        append(text.substr(run, i - run));
        append(entity);
        run = i + 1;
    }
    append(text.substr(run));
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    forEachEscapedPiece(text, [&out](std::string_view piece) { out += piece; });
    return out;
}

std::string_view alignWord(std::int32_t align)
{
    switch (align) {
    case AlignCenter:
        return "CENTER";
    case AlignRight:
        return "RIGHT";
    default:
        return "LEFT";
    }
}

// The fixed text before and after a cell's text, for one column.
struct CellFrame {
    std::string open;
    std::string close;
};

CellFrame frameFor(const ColumnAttributes& column)
{
    CellFrame frame;
    frame.open.append("    <TD ALIGN=\"")
        .append(alignWord(column.align))
        .append("\"><FONT SIZE=\"")
        .append(sizeAttributeText(column.size))
        .append("\" FACE=\"")
        .append(escaped(column.face))
        .append("\">")
        .append(column.bold ? "<B>" : "")
        .append(column.italic ? "<I>" : "");
    frame.close.append(column.bold ? "</B>" : "")
        .append(column.italic ? "</I>" : "")
        .append("</FONT></TD>")
        .append(kCrLf);
    return frame;
}

constexpr std::string_view kRowStart = "  <TR>\r\n";
constexpr std::string_view kRowEnd = "  </TR><!- TABVANE0 -->\r\n";

// The fixed text around the cells of a row, for each column: what opens the
// first cell, what lies between cell k and cell k + 1 (k's close and the
// next one's open, copied as one block), and what closes the last cell and
// the row. Stored columns 1..reached have their own; past them the columns
// that read as reset share one, and those past a reset another. All of them
// lie in one block of memory that may be read kFrameMove bytes past the
// start of each, so a frame of up to that size is copied in one move.
class Frames {
public:
    static constexpr std::size_t kFrameMove = 64;

    explicit Frames(const ColumnTable& columns)
        : reached(static_cast<std::size_t>(columns.reached())),
          resetReach(static_cast<std::size_t>(std::max(columns.resetReach(), columns.reached())))
    {
        std::vector<CellFrame> cells;
        for (int c = 1; c <= columns.reached(); ++c)
            cells.push_back(frameFor(columns.column(c)));
        cells.push_back(frameFor(resetAttributes()));  // at index reached: the reset look
        cells.push_back(frameFor(ColumnAttributes{}));  // then the start look
        std::vector<std::string> texts;
        texts.push_back(std::string(kRowStart) + cells[classOf(0)].open);
        for (const CellFrame& cell : cells)  // 1 + class: the end of a row
            texts.push_back(cell.close + std::string(kRowEnd));
        for (std::size_t k = 0; k < reached; ++k)  // 1 + classes + k: between k and k + 1
            texts.push_back(cells[k].close + cells[classOf(k + 1)].open);
        texts.push_back(cells[reached].close + cells[reached].open);  // reset to reset
        texts.push_back(cells[reached].close + cells[reached + 1].open);  // reset to start
        texts.push_back(cells[reached + 1].close + cells[reached + 1].open);  // start to start
        std::size_t total = kFrameMove;
        for (const std::string& text : texts)
            total += text.size();
        block.reserve(total);
        for (const std::string& text : texts)
            block += text;
        block.resize(total);
        std::size_t at = 0;
        for (const std::string& text : texts) {
            views.emplace_back(block.data() + at, text.size());
            at += text.size();
        }
        rowStartOpen = views[0];
        closeEnd = views.data() + 1;
        between = closeEnd + cells.size();
        // The first columns' frames looked up at once, in an array of fixed
        // size, so the lookup tests k against a constant.
        for (std::size_t k = 0; k < kNear; ++k)
            nearAfter[k] = farAfter(k);
    }
    Frames(const Frames&) = delete;  // the views point into its own block
    Frames& operator=(const Frames&) = delete;

    std::string_view startOfRow() const { return rowStartOpen; }

    // Between cell k and cell k + 1.
    std::string_view after(std::size_t k) const { return k < nearAfter.size() ? nearAfter[k] : farAfter(k); }

    // After cell k, the last of its row.
    std::string_view endOfRow(std::size_t k) const { return closeEnd[classOf(k)]; }

private:
    static constexpr std::size_t kNear = 64;

    // Which look cell k has: its own (stored columns), the reset one, or the
    // start one.
    std::size_t classOf(std::size_t k) const
    {
        if (k < reached)
            return k;
        return k < resetReach ? reached : reached + 1;
    }

    std::string_view farAfter(std::size_t k) const
    {
        if (k < reached)
            return between[k];
        if (k + 1 < resetReach)
            return between[reached];
        return k < resetReach ? between[reached + 1] : between[reached + 2];
    }

    std::size_t reached;
    std::size_t resetReach;
    std::string block;
    std::vector<std::string_view> views;
    std::string_view rowStartOpen;
    const std::string_view* closeEnd = nullptr;
    const std::string_view* between = nullptr;
    std::array<std::string_view, kNear> nearAfter;
};

// The bytes the scanner hands over one by one: those with a reference.
constexpr SpecialBytes kNeedsEscaping = [] {
    SpecialBytes bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b)
        bytes[b] = !kEntities[b].empty();
    return bytes;
}();

// Writes the rows as the scanner finds them: one pass over the input, which
// splits, escapes and frames at the same time. At a separator the cell's end
// and the next cell's start are written as one block; at a record's end the
// last cell's end and the row's. With `Numbers`, the cells of columns with a
// number format are held until they end and written in it.
template <bool Numbers>
class RowWriter {
public:
    RowWriter(const Frames& frames, NumberCells* numbers, Sink& sink) : frames(frames), numbers(numbers), sink(sink) {}

    void startRecord()
    {
        frame(frames.startOfRow());
        k = 0;
        startCell();
    }
    void text(std::string_view piece)
    {
        if constexpr (Numbers) {
            if (holding)
                return hold(piece);
        }
        sink.append(piece);
    }
    // A run that may be read `readable` bytes from its start (the scanner's
    // piece goes on after it).
    void textWithin(std::string_view piece, std::size_t readable)
    {
        if constexpr (Numbers) {
            if (holding)
                return hold(piece);
        }
        sink.appendShort<kRunMove>(piece, readable);
    }
    void special(char ch)
    {
        if constexpr (Numbers) {
            if (holding)
                return hold(std::string_view(&ch, 1));
        }
        sink.append(kEntities[static_cast<unsigned char>(ch)]);
    }
    // A line break inside a quoted cell shows as a line break on the page.
    void lineBreak()
    {
        if constexpr (Numbers)
            release();
        sink.append("<BR>");
    }
    void separator()
    {
        endNumber();
        frame(frames.after(k));
        ++k;
        startCell();
    }
    void endCell() {}
    bool endRecord()
    {
        endNumber();
        frame(frames.endOfRow(k));
        return true;
    }

private:
    // Most cells are shorter than this: their text is copied in one move.
    static constexpr std::size_t kRunMove = 32;

    void frame(std::string_view text) { sink.appendShort<Frames::kFrameMove>(text, Frames::kFrameMove); }

    void startCell()
    {
        if constexpr (Numbers) {
            holding = numbers->holds(k);
            cell.clear();
        }
    }
    void hold(std::string_view piece)
    {
        if (!cell.add(piece)) {
            release();
            appendEscaped(sink, piece);
        }
    }
    // The cell is no number after all: what was held goes out as it stands.
    void release()
    {
        if (!holding)
            return;
        holding = false;
        appendEscaped(sink, cell.held());
        cell.clear();
    }
    void endNumber()
    {
        if constexpr (Numbers) {
            if (!holding)
                return;
            holding = false;
            const std::optional<ShownNumber> shown = numbers->take(k, cell.held(), true);
            if (!shown) {
                appendEscaped(sink, cell.held());
                return;
            }
            if (shown->red)
                sink.append("<FONT COLOR=\"#CC0000\">");
            appendNumber(sink, *shown);
            if (shown->red)
                sink.append("</FONT>");
        }
    }

    const Frames& frames;
    NumberCells* numbers;
    Sink& sink;
    std::size_t k = 0;
    bool holding = false;
    HeldCell cell;
};

void writeHead(const PageSettings& page, std::string_view charset, Sink& sink)
{
    sink.append("<HTML>\r\n<HEAD>\r\n");
    if (!charset.empty()) {
        sink.append("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=");
        appendEscaped(sink, charset);
        sink.append("\">\r\n");
    }
    sink.append("<TITLE>");
    appendEscaped(sink, page.title);
    sink.append("</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"");
    appendEscaped(sink, page.bgcolor);
    sink.append("\">\r\n");
    switch (page.align) {
    case PageAlign::Center:
        sink.append("<CENTER>\r\n");
        break;
    case PageAlign::Left:
        sink.append(" <P ALIGN=LEFT>\r\n");
        break;
    case PageAlign::Right:
        sink.append(" <P ALIGN=RIGHT>\r\n");
        break;
    }
    sink.append(page.border ? " <TABLE BORDER=1>\r\n" : " <TABLE BORDER=0>\r\n");
}

constexpr std::string_view kTail = " </TABLE>\r\n</BODY>\r\n</HTML>\r\n";

}  // namespace

void appendEscaped(Sink& sink, std::string_view text)
{
    forEachEscapedPiece(text, [&sink](std::string_view piece) { sink.append(piece); });
}

bool escapeFree(std::string_view text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return !kEntities[static_cast<unsigned char>(c)].empty(); });
}

// The rows' writer and scanner, with number formats or without.
struct ClassicPageWriter::Rows {
    virtual ~Rows() = default;
    virtual void feed(std::string_view text) = 0;
    virtual void finish() = 0;
    virtual std::optional<std::uint64_t> unclosedQuote() const = 0;
};

namespace {

template <bool Numbers>
struct RowsOf final : ClassicPageWriter::Rows {
    RowsOf(const ColumnTable& columns, const std::vector<NumberReading>& readings, Dialect dialect, Sink& sink)
        : frames(columns),
          numbers(columns, readings),
          writer(frames, &numbers, sink),
          scanner(dialect, kNeedsEscaping, writer)
    {
    }
    void feed(std::string_view text) override { scanner.feed(text); }
    void finish() override { scanner.finish(); }
    std::optional<std::uint64_t> unclosedQuote() const override { return scanner.unclosedQuote(); }

    Frames frames;
    NumberCells numbers;
    RowWriter<Numbers> writer;
    RecordScanner<RowWriter<Numbers>> scanner;
};

}  // namespace

ClassicPageWriter::ClassicPageWriter(const PageSettings& page, const ColumnTable& columns, Dialect dialect,
                                     std::string_view charset, Sink& sink, const std::vector<NumberReading>& readings)
    : sink(sink)
{
    if (columns.hasNumberWork())
        rows = std::make_unique<RowsOf<true>>(columns, readings, dialect, sink);
    else
        rows = std::make_unique<RowsOf<false>>(columns, readings, dialect, sink);
    writeHead(page, charset, sink);
}

ClassicPageWriter::~ClassicPageWriter() = default;

void ClassicPageWriter::feed(std::string_view text)
{
    rows->feed(text);
}

std::optional<std::uint64_t> ClassicPageWriter::unclosedQuote() const
{
    return rows->unclosedQuote();
}

void ClassicPageWriter::finish()
{
    rows->finish();
    sink.append(kTail);
    sink.finish();
}

}  // namespace tabvane
