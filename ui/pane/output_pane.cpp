#include "pane/output_pane.h"

#include "pane/code_page_codec.h"
#include "pane/memory_reserve.h"
#include "pane/page_lexer.h"
#include "pane/page_styles.h"
#include "pane/unheld_character_error.h"
#include "style/fonts.h"
#include "text/page_charset.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <Qsci/qscidocument.h>

#include <algorithm>
#include <vector>

namespace {

// Appends what the writer produces to the pane, a buffer at a time: as
// UTF-8 when the page states a single-byte code page in its head, which the
// first buffer holds.
class PaneSink : public tabvane::Sink {
public:
    explicit PaneSink(QsciScintilla& pane) : pane(pane), buffer(std::size_t{1} << 20)
    {
        pos = buffer.data();
        end = buffer.data() + buffer.size();
    }
    void finish() override { flush(); }

    const CodePageCodec* codec() const { return chosen; }

protected:
    void overflow(std::size_t) override { flush(); }

private:
    void flush()
    {
        const std::string_view chunk(buffer.data(), static_cast<std::size_t>(pos - buffer.data()));
        if (first) {
            first = false;
            chosen = CodePageCodec::find(tabvane::statedCharset(chunk));
        }
        if (chosen != nullptr) {
            text.clear();
            chosen->toUtf8(chunk, text);
            sendToPane(text);
        } else {
            sendToPane(chunk);
        }
        pos = buffer.data();
    }

    // Not named append: that would hide Sink::append, which fills the buffer.
    void sendToPane(std::string_view bytes)
    {
        if (!bytes.empty())
            pane.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    }

    QsciScintilla& pane;
    std::vector<char> buffer;
    bool first = true;
    const CodePageCodec* chosen = nullptr;
    std::string text;  // a buffer's worth as UTF-8
};

// The only change notifications the pane asks Scintilla for: a change is
// coming. The notices after a change are left out: for each insertion or
// deletion the toolkit counts the characters from the start of the document
// to the change (a walk over a large page on every key), and style and
// line-state changes would come by the million. Scintilla passes a notice
// on when it shares any bit with this mask, so it holds no other bit.
constexpr unsigned long kEditEvents = QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE;

// While a whole document goes in: no notice for each buffer and nothing to
// undo. Both come back however the writing ends.
class BulkReplace {
public:
    explicit BulkReplace(QsciScintilla& pane) : pane(pane)
    {
        pane.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0UL);
        pane.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0UL);
    }
    ~BulkReplace()
    {
        pane.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        pane.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1UL);
        pane.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, kEditEvents);
    }
    BulkReplace(const BulkReplace&) = delete;
    BulkReplace& operator=(const BulkReplace&) = delete;

private:
    QsciScintilla& pane;
};

// Scintilla's accessibility reports every caret move and insertion as a
// character offset, counted from the start of the document: on a large
// page each key costs a walk over all of it. Unless assistive technology is
// listening, the pane is described as a plain editable text instead.
QAccessibleInterface* paneAccessible(const QString&, QObject* object)
{
    auto* pane = qobject_cast<OutputPane*>(object);
    if (pane == nullptr || QAccessible::isActive())
        return nullptr;  // the next factory: Scintilla's own, with the text
    return new QAccessibleWidget(pane, QAccessible::EditableText);
}

}  // namespace

OutputPane::OutputPane(QWidget* parent) : QsciScintilla(parent)
{
    // Installed after Scintilla's factory, so asked first.
    static const bool installed = (QAccessible::installFactory(paneAccessible), true);
    (void)installed;
    setUtf8(true);
    setEolMode(EolWindows);
    setMarginWidth(1, 0);

    const QFont font = paneFont();
    setFont(font);
    pageLexer = new PageLexer(this);
    pageLexer->setDefaultFont(font);
    pageLexer->setFont(font, -1);
    pageLexer->setPaper(Qt::white, -1);
    setLexer(pageLexer);
    SendScintilla(SCI_STYLESETVISIBLE, static_cast<unsigned long>(page_styles::Hidden), 0L);
    // The pane's own notes under a line are told apart from the page's text.
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(kNoteStyle), QColor(0x60, 0x60, 0x60));
    SendScintilla(SCI_STYLESETITALIC, static_cast<unsigned long>(kNoteStyle), 1L);
    SendScintilla(SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(ANNOTATION_STANDARD));
    SendScintilla(SCI_SETMODEVENTMASK, kEditEvents);
    // The hint goes once the text is in (the notice comes before it is).
    connect(this, &OutputPane::edited, this, [this] { QTimer::singleShot(0, this, &OutputPane::showHintWhenEmpty); });
    connect(this, &OutputPane::documentReplaced, this, &OutputPane::showHintWhenEmpty);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type, const char*, int length) {
        if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
            if (encodedValid || !encoded.empty())
                std::string().swap(encoded);
            encodedValid = false;
            editsSaved = false;
            emit edited();
        }
        if (type & SC_MOD_BEFOREINSERT)
            typing(position, length);
        if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
            hideLongLinesAfterEdit(position, type & SC_MOD_BEFOREINSERT ? length : 0);
    });

    // The pane puts documents on show itself, by Scintilla's own document
    // references (the toolkit's document wrapper cannot take one filled
    // elsewhere). The toolkit still counts on the document it made the
    // pane with: it stays alive, and is on show again when the pane goes.
    first = HeldDocument(*this);
    setBytes("\r\n");
}

OutputPane::~OutputPane()
{
    first.show();
}

void OutputPane::setDocument(const std::function<void(tabvane::Sink&)>& write, std::size_t size)
{
    // The new text goes into a document of its own; the one on show stays
    // whole (text, undo) until the new one is complete and fits, and comes
    // back on any failure. Scintilla ends the program when it runs out of
    // memory, so what it will take is asked for first.
    requireMemory(paneMemoryFor(size, 0, 0));
    Shown kept = onShow();
    const bool keep = keptForUndo();
    const CodePageCodec* chosen = nullptr;
    bool asUtf8 = false;
    LineFacts lines;
    SendScintilla(SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));  // a new, empty document
    try {
        setEolMode(EolWindows);
        setUtf8(kept.utf8);
        const BulkReplace bulk(*this);
        SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));  // wrapping as text goes in is slow
        // With room to spare: at exactly its size, the first touch (a key, a
        // look at the bytes) would make Scintilla copy the whole buffer.
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size + kSlack));
        PaneSink sink(*this);
        write(sink);
        chosen = sink.codec();
        asUtf8 = chosen != nullptr || tabvane::readsAsUtf8(held());
        if (!asUtf8) {
            // 8-bit text in a page that states no code page: the guess.
            chosen = guessedCodec(held());
            if (chosen != nullptr) {
                std::string text;
                chosen->toUtf8(held(), text);
                SendScintilla(SCI_CLEARALL);
                SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
                asUtf8 = true;
            }
        }
        lines = measureLines(held(), PageLexer::kShownLineLength);
        requireMemory(layoutMemory(lines));
    } catch (...) {
        kept.document.show();
        setUtf8(kept.utf8);
        setWrapMode(kept.wrap);
        throw;
    }
    adopt(std::move(kept), keep, chosen, asUtf8, lines);
}

DocumentLoader OutputPane::newDocument()
{
    return DocumentLoader(*this);
}

void OutputPane::showPrepared(PreparedPage page)
{
    Shown kept = onShow();
    const bool keep = keptForUndo();
    // Shown wrapped, the whole page would be laid out at once; the page's
    // own wrapping comes after.
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, page.document.document());
    page.document = DocumentLoader();  // the pane's reference is enough
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setEolMode(EolWindows);
    adopt(std::move(kept), keep, page.codec, page.utf8, page.lines);
}

std::size_t OutputPane::layoutMemory(const LineFacts& lines)
{
    // Lines too long to show are not laid out, unless none is left to show.
    const std::size_t laidOut = lines.countLongerThan(kUnshownLineLength) < lines.count
                                    ? std::min<std::size_t>(lines.longest, kUnshownLineLength)
                                    : lines.longest;
    return paneMemoryFor(0, lines.count, laidOut);
}

OutputPane::Shown OutputPane::onShow()
{
    return Shown{HeldDocument(*this), codec, isUtf8(), wrapMode(), annotated, !pageLexer->isPlain()};
}

bool OutputPane::keptForUndo() const
{
    return isModified() && !editsSaved && static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH)) <= kUndoableLimit;
}

void OutputPane::adopt(Shown previous, bool keep, const CodePageCodec* chosen, bool asUtf8, const LineFacts& lines)
{
    if (keep)
        replaced = std::move(previous);
    else
        replaced.reset();
    editsSaved = false;
    holdIn(chosen);
    SendScintilla(SCI_SETSAVEPOINT);
    // Other 8-bit pages (a multi-byte or unknown code page) are held as
    // their bytes, shown as Latin-1, so that they come back unchanged.
    setUtf8(asUtf8);
    chooseWrapping(lines);
    pageLexer->setPlain(!colouredAsPage);
    pageLexer->colourNewDocument();
    emit documentReplaced();
}

void OutputPane::colourAsPage(bool on)
{
    colouredAsPage = on;
}

bool OutputPane::replacedUndoable() const
{
    return replaced.has_value() && !isUndoAvailable();
}

void OutputPane::restoreReplaced()
{
    const Shown previous = std::move(*replaced);
    replaced.reset();
    previous.document.show();
    setUtf8(previous.utf8);
    setWrapMode(previous.wrap);
    SendScintilla(SCI_SETMODEVENTMASK, kEditEvents);
    holdIn(previous.codec);
    annotated = previous.annotated;
    pageLexer->setPlain(!previous.asPage);
    emit documentReplaced();
    // The user's Undo: the pane holds their edits again.
    emit edited();
}

void OutputPane::undo()
{
    if (replacedUndoable())
        restoreReplaced();
    else
        QsciScintilla::undo();
}

void OutputPane::setBytes(std::string_view bytes)
{
    setDocument([bytes](tabvane::Sink& sink) { sink.append(bytes), sink.finish(); }, bytes.size());
}

std::string_view OutputPane::held() const
{
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {text, length};
}

std::string_view OutputPane::bytes() const
{
    if (codec == nullptr)
        return held();
    if (!encodedValid) {
        const std::string_view text = held();
        std::string page;
        page.reserve(text.size());
        if (const auto unheld = codec->fromUtf8(text, &page)) {
            const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(unheld->offset));
            throw UnheldCharacterError(unheldMessage(line + 1, unheld->character).toStdString());
        }
        encoded = std::move(page);
        encodedValid = true;
    }
    return encoded;
}

QString OutputPane::codePage() const
{
    return codec != nullptr ? QString::fromStdString(codec->name()) : QString();
}

void OutputPane::holdIn(const CodePageCodec* chosen)
{
    codec = chosen;
    std::string().swap(encoded);
    encodedValid = false;
}

void OutputPane::typing(int position, int length)
{
    // Looked at once the insertion is done: the notice before it does not
    // carry the text, and the notices after it cost a walk over the page.
    if (codec == nullptr || length <= 0)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, position, length] {
            const long size = SendScintilla(SCI_GETLENGTH);
            if (codec == nullptr || position + length > size)
                return;
            // Scintilla hands pointers back as integers.
            const long pointer =
                SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), static_cast<long>(length));
            const auto* text =
                static_cast<const char*>(reinterpret_cast<void*>(pointer));  // NOLINT(performance-no-int-to-ptr)
            const std::string_view typed(text, static_cast<std::size_t>(length));
            if (const auto unheld = codec->fromUtf8(typed, nullptr)) {
                const long line =
                    SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position) + unheld->offset);
                emit cannotHold(unheldMessage(line + 1, unheld->character) + QLatin1Char('.'));
            }
        },
        Qt::QueuedConnection);
}

QString OutputPane::unheldMessage(long line, char32_t character) const
{
    return tr("The character \"%1\" (U+%2) in line %3 cannot be written in %4, the page's code page")
        .arg(QString::fromUcs4(&character, 1))
        .arg(QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, QLatin1Char('0')))
        .arg(line)
        .arg(codePage());
}

QVariant OutputPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The text around the caret is its line. Scintilla would answer with the
    // whole paragraph, found by walking line by line to the nearest blank
    // line: in a page without blank lines that is the whole document, copied
    // on every caret move.
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition)
        return QsciScintilla::inputMethodQuery(query);
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    if (query == Qt::ImCursorPosition)
        return index;
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // Scintilla hands pointers back as integers.
    const auto* text = static_cast<const char*>(
        reinterpret_cast<void*>(SendScintilla(SCI_GETRANGEPOINTER,  // NOLINT(performance-no-int-to-ptr)
                                              static_cast<unsigned long>(start), end - start)));
    const auto length = static_cast<qsizetype>(end - start);
    return isUtf8() ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
}

void OutputPane::keyPressEvent(QKeyEvent* event)
{
    const bool plainTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plainTab) {
        // Scintilla keeps Tab for itself; ask the plain widget chain instead.
        QWidget::focusNextPrevChild(  // NOLINT(bugprone-parent-virtual-call): past Scintilla's on purpose
            event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) && replacedUndoable()) {
        restoreReplaced();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void OutputPane::setEmptyHint(const QString& text)
{
    if (emptyHint == nullptr) {
        emptyHint = new QLabel(viewport());
        emptyHint->setObjectName(QStringLiteral("emptyHint"));
        emptyHint->setAlignment(Qt::AlignCenter);
        emptyHint->setWordWrap(true);
        emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
        emptyHint->setStyleSheet(QStringLiteral("color: #6a6a6a;"));
    }
    emptyHint->setText(text);
    emptyHint->setGeometry(viewport()->rect());
    showHintWhenEmpty();
}

void OutputPane::showHintWhenEmpty()
{
    // Blank is nothing, or the one empty line a new pane holds.
    if (emptyHint == nullptr)
        return;
    // Asked after every key: the length first, and the text only when
    // short (held() would gather a large page into one piece each time).
    const long length = SendScintilla(SCI_GETLENGTH);
    bool blank = length <= 2;
    for (long at = 0; blank && at < length; ++at) {
        const long ch = SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(at));
        blank = ch == '\r' || ch == '\n';
    }
    emptyHint->setVisible(blank);
}

void OutputPane::resizeEvent(QResizeEvent* event)
{
    QsciScintilla::resizeEvent(event);
    if (emptyHint != nullptr)
        emptyHint->setGeometry(viewport()->rect());
}
