#include "page_lexer.h"

#include "page_styles.h"

#include <Qsci/qsciscintilla.h>

#include <vector>

namespace {

// Styles are set a chunk at a time: one call into Scintilla per chunk keeps
// the cost per byte low without a style buffer as large as the document.
constexpr int kChunk = 1 << 22;

}  // namespace

PageLexer::PageLexer(QObject* parent) : QsciLexerCustom(parent) {}

const char* PageLexer::language() const
{
    return "HTML page";
}

QString PageLexer::description(int style) const
{
    switch (style) {
    case page_styles::Text: return tr("Text");
    case page_styles::Tag: return tr("Tag");
    case page_styles::AttributeName: return tr("Attribute name");
    case page_styles::AttributeValue: return tr("Attribute value");
    case page_styles::Comment: return tr("Comment");
    case page_styles::Entity: return tr("Entity");
    case page_styles::Hidden: return tr("Not shown");
    default: return {};
    }
}

QColor PageLexer::defaultColor(int style) const
{
    switch (style) {
    case page_styles::Tag: return QColor(0x00, 0x00, 0x80);
    case page_styles::AttributeName: return QColor(0x00, 0x80, 0x80);
    case page_styles::AttributeValue: return QColor(0x80, 0x00, 0x80);
    case page_styles::Comment: return QColor(0x80, 0x80, 0x00);
    case page_styles::Entity: return QColor(0x80, 0x00, 0x00);
    default: return Qt::black;
    }
}

void PageLexer::styleText(int start, int end)
{
    QsciScintilla* pane = editor();
    if (pane == nullptr || end <= start)
        return;
    // Always from a line start, in the state the line before ended in.
    long line = pane->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    start = static_cast<int>(pane->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    auto state = line > 0 ? static_cast<page_styles::State>(
                                pane->SendScintilla(QsciScintilla::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)))
                          : page_styles::State::Text;
    // Only the range is made contiguous: the gap at the caret stays where
    // it is, so that typing does not move the whole document each time.
    // Scintilla hands pointers back as integers.
    const auto* text = static_cast<const char*>(
                           reinterpret_cast<void*>(pane->SendScintilla(  // NOLINT(performance-no-int-to-ptr)
QsciScintilla::SCI_GETRANGEPOINTER,
                                                                       static_cast<unsigned long>(start),
                                                                       static_cast<long>(end - start)))) -
                       start;
    std::vector<std::uint8_t> styles(static_cast<std::size_t>(std::min(end - start, kChunk)));
    std::size_t column = 0;  // how far into its line `from` is
    for (int from = start; from < end;) {
        int to = std::min(end, from + kChunk);
        if (to < end) {  // end the chunk after a line break, so the next one starts a line
            const std::string_view chunk(text + from, static_cast<std::size_t>(to - from));
            const auto lastBreak = chunk.rfind('\n');
            if (lastBreak != std::string_view::npos)
                to = from + static_cast<int>(lastBreak) + 1;
        }
        state = page_styles::colour(std::string_view(text + from, static_cast<std::size_t>(to - from)), state,
                                    styles.data(), [&](page_styles::State atLineEnd) {
                                        pane->SendScintilla(QsciScintilla::SCI_SETLINESTATE,
                                                            static_cast<unsigned long>(line++),
                                                            static_cast<long>(atLineEnd));
                                    });
        column = page_styles::hideLongLineTails(std::string_view(text + from, static_cast<std::size_t>(to - from)),
                                                column, kShownLineLength, styles.data());
        pane->SendScintilla(QsciScintilla::SCI_STARTSTYLING, static_cast<unsigned long>(from));
        pane->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(to - from),
                            reinterpret_cast<const char*>(styles.data()));
        from = to;
    }
}

void PageLexer::styleAll()
{
    if (QsciScintilla* pane = editor())
        styleText(0, pane->length());
}
