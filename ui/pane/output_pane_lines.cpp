#include "pane/output_pane.h"

#include "pane/page_lexer.h"

#include <algorithm>

// How the pane shows lines of unusual length: wrapping, the start only of a
// long line, and no layout at all for a line too long to lay out.

namespace {

constexpr long kUnshownLength = static_cast<long>(OutputPane::kUnshownLineLength);

}  // namespace

void OutputPane::chooseWrapping(const LineFacts& lines)
{
    const bool wrap = lines.count <= kWrapLineLimit && lines.longest <= kWrapLineLength;
    if (annotated)  // clearing walks every line, so only when there is something to clear
        SendScintilla(SCI_ANNOTATIONCLEARALL);
    annotated = false;
    for (const auto& [line, length] : lines.longLines) {
        if (length <= kUnshownLineLength || !hideLine(static_cast<long>(line)))
            addNote(static_cast<long>(line), tr("This line is longer than %L1 characters: the pane shows its start "
                                                "only, and saves all of it.")
                                                 .arg(PageLexer::kShownLineLength));
    }
    setWrapMode(wrap ? WrapWord : WrapNone);
    // Setting the wrap mode picks a layout cache of one entry per line;
    // a page's worth is all the pane needs.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
    SendScintilla(SCI_SETHSCROLLBAR, wrap ? 0UL : 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
}

bool OutputPane::hideLine(long line)
{
    // Laying out a line costs Scintilla several bytes per byte, at every
    // change to it: a line of hundreds of megabytes would take gigabytes
    // and seconds per key. Such a line is kept and saved, but not shown;
    // the line above it (or below, for the first) says so.
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    long noted = line - 1;
    while (noted >= 0 && !SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(noted)))
        --noted;
    if (noted < 0) {
        noted = line + 1;
        while (noted < lines && (!SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(noted)) ||
                                 SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(noted)) > kUnshownLength))
            ++noted;
    }
    if (noted >= lines)
        return false;  // no line would be left to show
    SendScintilla(SCI_HIDELINES, static_cast<unsigned long>(line), static_cast<long>(line));
    addNote(noted, tr("Line %L1 holds %L2 characters, too many to show: the pane keeps all of it, and saves it.")
                       .arg(line + 1)
                       .arg(SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line))));
    return true;
}

void OutputPane::addNote(long line, const QString& note)
{
    QByteArray text(SendScintilla(SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line), static_cast<void*>(nullptr)),
                    Qt::Uninitialized);
    if (!text.isEmpty()) {
        SendScintilla(SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line), text.data());
        text += '\n';
    }
    text += note.toUtf8();
    SendScintilla(SCI_ANNOTATIONSETTEXT, static_cast<unsigned long>(line), text.constData());
    SendScintilla(SCI_ANNOTATIONSETSTYLE, static_cast<unsigned long>(line), static_cast<long>(kNoteStyle));
    annotated = true;
}

void OutputPane::hideLongLinesAfterEdit(int position, int length)
{
    // An edit can make a line too long to show: lines joined, or a large
    // paste. Looked at once the edit is done, before the pane is drawn.
    QMetaObject::invokeMethod(
        this,
        [this, position, length] {
            const long size = SendScintilla(SCI_GETLENGTH);
            const long first =
                SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::min<long>(position, size)));
            const long last = SendScintilla(SCI_LINEFROMPOSITION,
                                            static_cast<unsigned long>(std::min<long>(long{position} + length, size)));
            for (long line = first; line <= last; ++line) {
                if (SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line)) > kUnshownLength &&
                    SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)))
                    hideLine(line);
            }
        },
        Qt::QueuedConnection);
}
