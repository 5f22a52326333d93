/*
 * Sets up a Scintilla editor as the HTML output pane, with UTF-8 text, CR LF line ends, HTML
 * colouring in one font and no horizontal scroll bar, and replaces its text as raw bytes. Tab and
 * Shift+Tab move the focus instead of inserting a character.
 */
#include "output_pane.h"

#include "ui_fonts.h"

#include <Qsci/qscilexerhtml.h>

#include <QKeyEvent>

OutputPane::OutputPane(QWidget* parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolWindows);
    // Margin 1 is given zero width, which hides it.
    setMarginWidth(1, 0);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    // Line layouts are cached for the visible page of lines.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));

    const QFont font = paneFont();
    setFont(font);
    auto* lexer = new QsciLexerHTML(this);
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    lexer->setPaper(Qt::white, -1);
    setLexer(lexer);

    // Starts with one empty CR LF line rather than with nothing.
    setBytes("\r\n");
}

void OutputPane::setBytes(const std::string& bytes)
{
    // Wrapping while a large text goes in is slow: set first, then wrap.
    // Nothing to undo either: the text replaces everything.
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_SETTEXT, 0UL, bytes.c_str());
    // The history is emptied so that the new text cannot be undone back to the old one.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setWrapMode(WrapWord);
}

std::string_view OutputPane::bytes() const
{
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    // SCI_GETCHARACTERPOINTER returns Scintilla's own buffer, not a copy.
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {text, length};
}

void OutputPane::keyPressEvent(QKeyEvent* event)
{
    // Ctrl or Alt together with Tab go on to Scintilla.
    const bool plainTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plainTab) {
        // Scintilla keeps Tab for itself; ask the plain widget chain instead.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}
