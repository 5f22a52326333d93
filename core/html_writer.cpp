#include "html_writer.h"

#include "table_scanner.h"
#include "errors.h"
#include "text_decoding.h"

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

// Frames for the stored columns 1..reached, then one for the columns that
// read as reset, then one for every column past those.
struct Frames {
    explicit Frames(const ColumnTable& columns)
        : reached(static_cast<std::size_t>(columns.reached())),
          resetReach(static_cast<std::size_t>(std::max(columns.resetReach(), columns.reached())))
    {
        stored.reserve(reached);
        for (int c = 1; c <= columns.reached(); ++c)
            stored.push_back(frameFor(columns.column(c)));
        reset = frameFor(resetAttributes());
        start = frameFor(ColumnAttributes{});
    }

    // The frame of cell k (column k + 1).
    const CellFrame& of(std::size_t k) const
    {
        if (k < reached)
            return stored[k];
        return k < resetReach ? reset : start;
    }

    std::size_t reached;
    std::size_t resetReach;
    std::vector<CellFrame> stored;
    CellFrame reset;
    CellFrame start;
};

struct Charset {
    bool needed = false;
    bool utf8 = true;

    void add(std::string_view text)
    {
        if (hasHighBytes(text)) {
            needed = true;
            utf8 = utf8 && isValidUtf8(text);
        }
    }
};

// The cells decide when they have 8-bit bytes; only a page of ASCII cells
// goes by the texts around them (pieces are separated by ASCII tag text, so
// the document is valid UTF-8 exactly when every piece that reaches it is).
Charset charsetOf(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                  const LineStore& store)
{
    Charset charset;
    if (store.hasHighBytes()) {
        charset.needed = true;
        charset.utf8 = store.isValidUtf8();
        return charset;
    }
    charset.add(page.title);
    charset.add(page.bgcolor);
    bool faceHigh = false;
    for (int c = 1; c <= columns.reached() && !faceHigh; ++c)
        faceHigh = hasHighBytes(columns.column(c).face);
    if (faceHigh) {  // rare: only then find out which columns are used
        const std::size_t used = tableShape(store.text(), delim).widest;
        const int last = static_cast<int>(std::min<std::size_t>(used, static_cast<std::size_t>(columns.reached())));
        for (int c = 1; c <= last; ++c)
            charset.add(columns.column(c).face);
    }
    return charset;
}

// The bytes the scanner hands over one by one: those with a reference.
constexpr SpecialBytes kNeedsEscaping = [] {
    SpecialBytes bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b)
        bytes[b] = !kEntities[b].empty();
    return bytes;
}();

// Writes the rows as the scanner finds them: one pass over the input, which
// splits, escapes and frames at the same time.
class RowWriter {
public:
    RowWriter(const Frames& frames, Sink& sink) : frames(frames), sink(sink) {}

    void startRecord()
    {
        sink.append("  <TR>\r\n");
        k = 0;
        cellOpen = false;
    }
    void text(std::string_view piece)
    {
        open();
        sink.append(piece);
    }
    void special(char ch)
    {
        open();
        sink.append(kEntities[static_cast<unsigned char>(ch)]);
    }
    // A line break inside a quoted cell shows as a line break on the page.
    void lineBreak()
    {
        open();
        sink.append("<BR>");
    }
    void endCell()
    {
        open();
        sink.append(frames.of(k).close);
        cellOpen = false;
        ++k;
    }
    bool endRecord()
    {
        sink.append("  </TR><!- TABVANE0 -->\r\n");
        return true;
    }

private:
    // A cell's frame opens with its first content, or when it ends empty.
    void open()
    {
        if (!cellOpen) {
            sink.append(frames.of(k).open);
            cellOpen = true;
        }
    }

    const Frames& frames;
    Sink& sink;
    std::size_t k = 0;
    bool cellOpen = false;
};

}  // namespace

void appendEscaped(Sink& sink, std::string_view text)
{
    forEachEscapedPiece(text, [&sink](std::string_view piece) { sink.append(piece); });
}

std::string pageCharset(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                        const LineStore& store)
{
    if (!page.charset.empty())
        return page.charset;
    const Charset charset = charsetOf(page, columns, delim, store);
    if (!charset.needed)
        return {};
    return charset.utf8 ? "utf-8" : page.codePage;
}

void writeDocument(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                   const LineStore& store, Sink& sink)
{
    const std::string name = pageCharset(page, columns, delim, store);
    sink.append("<HTML>\r\n<HEAD>\r\n");
    if (!name.empty()) {
        sink.append("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=");
        appendEscaped(sink, name);
        sink.append("\">\r\n");
    }
    sink.append("<TITLE>");
    appendEscaped(sink, page.title);
    sink.append("</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"");
    appendEscaped(sink, page.bgcolor);
    sink.append("\">\r\n");
    switch (page.align) {
    case PageAlign::Center: sink.append("<CENTER>\r\n"); break;
    case PageAlign::Left: sink.append(" <P ALIGN=LEFT>\r\n"); break;
    case PageAlign::Right: sink.append(" <P ALIGN=RIGHT>\r\n"); break;
    }
    sink.append(page.border ? " <TABLE BORDER=1>\r\n" : " <TABLE BORDER=0>\r\n");

    const Frames frames(columns);
    RowWriter rows(frames, sink);
    scanTable(store.text(), delim, kNeedsEscaping, rows);

    sink.append(" </TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    sink.finish();
}

std::size_t documentSize(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                         const LineStore& store)
{
    CountingSink counter;
    writeDocument(page, columns, delim, store, counter);
    return counter.total();
}

std::string documentText(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                         const LineStore& store, std::size_t limit)
{
    // Counting first costs one quick pass and saves growing the string:
    // repeated doubling of a large buffer spends most of its time in fresh
    // pages and copies.
    const std::size_t size = documentSize(page, columns, delim, store);
    if (size > limit)
        throw EInvalidOperation(kCapacityMessage);
    std::string out;
    StringSink sink(out, limit);
    sink.reserve(size);
    writeDocument(page, columns, delim, store, sink);
    return out;
}

}  // namespace tabvane
