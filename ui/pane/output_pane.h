#pragma once

#include "page/sink.h"
#include "pane/document_loader.h"
#include "pane/held_document.h"
#include "pane/line_facts.h"
#include "pane/page_styles.h"
#include "pane/prepared_page.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class CodePageCodec;
class QLabel;
class PageLexer;

// The editable output pane. It holds the document as bytes, exactly as
// written or edited: Enter inserts CR LF, wrapping is for the screen only,
// and Tab moves the focus on instead of inserting a TAB. A page in a
// single-byte code page (the one it states, or the guess when it states
// none) is shown and typed as Unicode, and its bytes are those of its code
// page: unedited bytes come back exactly.
//
// Large documents stay fast: the text goes in a buffer at a time without
// change notifications, it is coloured in one pass, and documents with very
// many or very long lines are shown unwrapped (wrapping them would keep the
// program busy for many seconds).
class OutputPane : public QsciScintilla {
    Q_OBJECT
public:
    explicit OutputPane(QWidget* parent = nullptr);
    ~OutputPane() override;
    OutputPane(const OutputPane&) = delete;
    OutputPane& operator=(const OutputPane&) = delete;

    // Replaces the whole text with what `write` puts into the sink it is
    // handed; `size` is the number of bytes it will write. On any failure,
    // running out of memory too, the pane stays as it was. Hand edits not
    // saved since are kept aside, and one Undo brings them back, for pages
    // up to kUndoableLimit: beyond it, both pages at once would cost too
    // much memory, and the replaced page is gone as before.
    void setDocument(const std::function<void(tabvane::Sink&)>& write, std::size_t size);

    // Replaces the whole text in one step.
    void setBytes(std::string_view bytes);

    // A new, empty document for a page to be prepared in elsewhere
    // (preparePage), on any thread; asked for on the window's thread.
    DocumentLoader newDocument();
    // Shows a page prepared elsewhere in place of the one on show, in one
    // step, as setDocument does when it is done.
    void showPrepared(PreparedPage page);

    // The page's bytes, in its code page; valid until the next change.
    // Throws UnheldCharacterError when a character typed in cannot be
    // written in the page's code page.
    std::string_view bytes() const;

    // Whether the document on show was changed since it came or was saved.
    // Asked of the document itself: the toolkit's own answer follows only
    // documents it put on show.
    bool isModified() const { return SendScintilla(SCI_GETMODIFY) != 0; }

    // Whether the documents set from now on are coloured as pages (the
    // default) or shown as plain text (a Markdown table).
    void colourAsPage(bool on);

    // The hand edits made so far are in a file: a new document drops them.
    void markSaved() { editsSaved = true; }

    // A line shown in the middle of the pane while it holds nothing.
    void setEmptyHint(const QString& text);
    // The single-byte code page the page is held in; empty for a page held
    // as its bytes (UTF-8, or a code page not known here).
    QString codePage() const;

    // Documents with more lines than this, or a line longer than that, are
    // not wrapped.
    static constexpr std::size_t kWrapLineLimit = 100'000;
    static constexpr std::size_t kWrapLineLength = 100'000;
    // A line longer than this is not shown at all; a note says so. Every
    // key typed in a line costs Scintilla a pass over all of it.
    static constexpr std::size_t kUnshownLineLength = std::size_t{512} << 10;
    // The style of the pane's notes under a line, past the page's styles.
    static constexpr int kNoteStyle = page_styles::StyleCount;
    // The largest page with hand edits a new document keeps for Undo.
    static constexpr std::size_t kUndoableLimit = std::size_t{16} << 20;
    // Room a new document gets beyond its size.
    static constexpr std::size_t kSlack = std::size_t{64} << 10;

    // What a document of these lines takes beyond its text.
    static std::size_t layoutMemory(const LineFacts& lines);

public slots:
    // Past the first edit of a new document: back to the page it replaced.
    void undo() override;

signals:
    // The whole text was replaced from code.
    void documentReplaced();
    // The user is changing the text (sent just before each change; the
    // pane sends no textChanged).
    void edited();
    // What was just typed holds a character the page's code page cannot.
    void cannotHold(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void chooseWrapping(const LineFacts& lines);
    bool hideLine(long line);
    void addNote(long line, const QString& note);
    void hideLongLinesAfterEdit(int position, int length);
    void holdIn(const CodePageCodec* codec);
    void typing(int position, int length);
    QString unheldMessage(long line, char32_t character) const;
    std::string_view held() const;
    bool replacedUndoable() const;
    void restoreReplaced();

    // A document put aside, with what the pane needs to show it again.
    struct Shown {
        HeldDocument document;
        const CodePageCodec* codec = nullptr;
        bool utf8 = true;
        WrapMode wrap = WrapNone;
        bool annotated = false;
        bool asPage = true;  // coloured as a page, not as plain text
    };

    // The document on show, as put aside when another replaces it.
    Shown onShow();
    // Whether the document on show, edited by hand, is kept for one Undo.
    bool keptForUndo() const;
    // The new document is on show: the rest of what replacing it means.
    void adopt(Shown previous, bool keep, const CodePageCodec* chosen, bool asUtf8, const LineFacts& lines);

    void showHintWhenEmpty();

    PageLexer* pageLexer;
    QLabel* emptyHint = nullptr;
    bool annotated = false;
    bool colouredAsPage = true;  // for the documents set from now on
    const CodePageCodec* codec = nullptr;  // null: held as bytes
    mutable std::string encoded;  // the page in its code page, once asked for
    mutable bool encodedValid = false;
    bool editsSaved = false;  // the hand edits since the document came are in a file
    std::optional<Shown> replaced;  // the edited page the document on show replaced
    HeldDocument first;  // the document the toolkit made the pane with; see the constructor
};
