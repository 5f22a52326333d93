#include "pane/page_lexer.h"

#include "pane/page_styles.h"

#include <Qsci/qsciscintilla.h>

#include <vector>

namespace {

// Styles are set a chunk at a time: one call into Scintilla per chunk keeps
// the cost per byte low without a style buffer as large as the document.
constexpr int kChunk = 1 << 22;

}  // namespace

PageLexer::PageLexer(QObject* parent) : QsciLexerCustom(parent)
{
    slices.setInterval(0);
    connect(&slices, &QTimer::timeout, this, &PageLexer::colourSlice);
}

const char* PageLexer::language() const
{
    return "HTML page";
}

QString PageLexer::description(int style) const
{
    switch (style) {
    case page_styles::Text:
        return tr("Text");
    case page_styles::Tag:
        return tr("Tag");
    case page_styles::AttributeName:
        return tr("Attribute name");
    case page_styles::AttributeValue:
        return tr("Attribute value");
    case page_styles::Comment:
        return tr("Comment");
    case page_styles::Entity:
        return tr("Entity");
    case page_styles::Hidden:
        return tr("Not shown");
    default:
        return {};
    }
}

QColor PageLexer::defaultColor(int style) const
{
    switch (style) {
    case page_styles::Tag:
        return QColor(0x00, 0x00, 0x80);
    case page_styles::AttributeName:
        return QColor(0x00, 0x80, 0x80);
    case page_styles::AttributeValue:
        return QColor(0x80, 0x00, 0x80);
    case page_styles::Comment:
        return QColor(0x80, 0x80, 0x00);
    case page_styles::Entity:
        return QColor(0x80, 0x00, 0x00);
    default:
        return Qt::black;
    }
}

void PageLexer::styleText(int start, int end)
{
    QsciScintilla* pane = editor();
    if (pane == nullptr || end <= start)
        return;
    if (plain) {
        startStyling(start);
        setStyling(end - start, page_styles::Text);
        return;
    }
    if (end - start > kSlice && !isColoured()) {
        // A jump far ahead of the slices (Ctrl+End): only the lines shown
        // are coloured, starting in text as every line of a written page
        // does. Those before them keep the styles they have (plain text in
        // a new document) until the slices reach them: setting them here
        // would cost a pass over the document at every repaint.
        const long shownFrom =
            pane->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE,
                                static_cast<unsigned long>(
                                    pane->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION,
                                                        static_cast<unsigned long>(end - kSlice / 8))));
        colourLines(shownFrom, end);
        return;
    }
    const long to = colourLines(start, end);
    if (start <= colouredTo)
        colouredTo = std::max(colouredTo, to);
}

void PageLexer::colourNewDocument()
{
    QsciScintilla* pane = editor();
    if (pane == nullptr)
        return;
    if (!watching) {
        watching = true;
        connect(pane, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int position, int type, const char*, int length) { noteEdit(position, type, length); });
    }
    colouredTo = 0;
    slices.stop();
    if (plain) {
        styleText(0, pane->length());
        colouredTo = pane->length();
        return;
    }
    if (pane->length() <= kSlice)
        colourLines(0, pane->length());
    else
        slices.start();
}

void PageLexer::colourSlice()
{
    QsciScintilla* pane = editor();
    const long length = pane != nullptr ? pane->length() : 0;
    if (colouredTo >= length) {
        slices.stop();
        return;
    }
    colouredTo = colourLines(colouredTo, std::min(length, colouredTo + kSlice));
}

void PageLexer::noteEdit(int position, int type, int length)
{
    // What the slices have coloured moves with the text before it.
    if (position >= colouredTo)
        return;
    if (type & QsciScintilla::SC_MOD_BEFOREINSERT)
        colouredTo += length;
    else if (type & QsciScintilla::SC_MOD_BEFOREDELETE)
        colouredTo -= std::min<long>(length, colouredTo - position);
}

long PageLexer::colourLines(long start, long end)
{
    QsciScintilla* pane = editor();
    const auto send = [pane](unsigned int message, long wParam, long lParam = 0) {
        return pane->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    };
    // Always from a line start, in the state the line before ended in.
    long line = send(QsciScintilla::SCI_LINEFROMPOSITION, start);
    long from = send(QsciScintilla::SCI_POSITIONFROMLINE, line);
    auto state = line > 0 ? static_cast<page_styles::State>(send(QsciScintilla::SCI_GETLINESTATE, line - 1))
                          : page_styles::State::Text;
    std::vector<std::uint8_t> styles;
    const auto setLineState = [&](page_styles::State atLineEnd) {
        send(QsciScintilla::SCI_SETLINESTATE, line++, static_cast<long>(atLineEnd));
    };
    while (from < end) {
        // A chunk of whole lines. Only the chunk is made contiguous: the gap
        // at the caret stays where it is, so that typing does not move the
        // whole document each time.
        const long length = std::min<long>(end - from, kChunk);
        // Scintilla hands pointers back as integers.
        // NOLINTBEGIN(performance-no-int-to-ptr)
        const auto* text =
            static_cast<const char*>(reinterpret_cast<void*>(send(QsciScintilla::SCI_GETRANGEPOINTER, from, length)));
        // NOLINTEND(performance-no-int-to-ptr)
        std::string_view chunk(text, static_cast<std::size_t>(length));
        // A line longer than is shown ends the chunk after the part shown.
        const std::size_t longLine = page_styles::findLongLine(chunk, kShownLineLength);
        const bool tail = longLine != std::string_view::npos;
        if (tail) {
            chunk = chunk.substr(0, longLine + kShownLineLength);
        } else if (from + length < end) {  // end the chunk after a line break, so the next one starts a line
            const auto lastBreak = chunk.rfind('\n');
            if (lastBreak != std::string_view::npos)
                chunk = chunk.substr(0, lastBreak + 1);
        }
        styles.resize(chunk.size());
        state = page_styles::colour(chunk, state, styles.data(), setLineState);
        send(QsciScintilla::SCI_STARTSTYLING, from);
        send(QsciScintilla::SCI_SETSTYLINGEX, static_cast<long>(chunk.size()),
             reinterpret_cast<long>(styles.data()));  // NOLINT(performance-no-int-to-ptr)
        from += static_cast<long>(chunk.size());
        if (tail) {
            // The rest of that line is not drawn, nor coloured: its bytes
            // are never looked at. The next line starts in text, as every
            // line of a written page does.
            const long next = send(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
            // A tail styled before is left as it is: styling it again would
            // cost a pass over it (up to a gigabyte) at every key typed in a
            // line shown with it.
            const auto hidden = [&send](long at) {
                return send(QsciScintilla::SCI_GETSTYLEAT, at) == page_styles::Hidden;
            };
            if (hidden(from) && hidden(next - 1))
                send(QsciScintilla::SCI_STARTSTYLING, next);
            else
                send(QsciScintilla::SCI_SETSTYLING, next - from, page_styles::Hidden);
            setLineState(page_styles::State::Text);
            state = page_styles::State::Text;
            from = next;
        }
    }
    return from;
}
