#include "pane/output_pane.h"

#include "pane/memory_reserve.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

// A page prepared elsewhere goes into the pane a slice at a time: into a
// document of a loader that is never shown, so that the page on show stays
// whole, and readable, until the new one takes its place in one step.

namespace {

// Each turn of the event loop appends slices for about this long, then
// lets keys and paints through.
constexpr qint64 kFillTurnMs = 8;
constexpr std::size_t kFillSlice = std::size_t{256} << 10;

}  // namespace

void OutputPane::fillFrom(PreparedPage page)
{
    cancelFill();
    requireMemory(paneMemoryFor(page.text.size(), 0, 0) + layoutMemory(page.lines));
    if (loader == nullptr) {
        loader = new QsciScintilla(this);
        loader->hide();
    }
    loader->setDocument(QsciDocument());
    // Nothing to undo and no one to tell about each slice.
    loader->SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    loader->SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    loader->SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    // With room to spare, as for setDocument.
    loader->SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(page.text.size() + kSlack));
    fill = Fill{std::move(page), 0};
    fillTimer.setSingleShot(true);
    fillTimer.setInterval(0);
    fillTimer.callOnTimeout(this, &OutputPane::fillSlice, Qt::UniqueConnection);
    fillTimer.start();
}

void OutputPane::fillSlice()
{
    if (!fill)
        return;
    QElapsedTimer clock;
    clock.start();
    const std::string& text = fill->page.text;
    do {
        const std::size_t size = std::min(kFillSlice, text.size() - fill->done);
        if (size > 0)
            loader->SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(size), text.data() + fill->done);
        fill->done += size;
    } while (fill->done < text.size() && clock.elapsed() < kFillTurnMs);
    if (fill->done < text.size()) {
        fillTimer.start();
        return;
    }
    const Fill done = std::move(*fill);  // its text goes once the page is on show
    fill.reset();
    const Shown kept = onShow();
    const bool keep = keptForUndo();
    // Shown wrapped, the whole page would be laid out at once; the page's
    // own wrapping comes after.
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    QsciScintilla::setDocument(loader->document());
    loader->setDocument(QsciDocument());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setEolMode(EolWindows);
    adopt(kept, keep, done.page.codec, done.page.utf8, done.page.lines);
    emit filled();
}

void OutputPane::finishFill()
{
    while (fill) {
        fillTimer.stop();
        fillSlice();
    }
}

void OutputPane::cancelFill()
{
    if (!fill)
        return;
    fillTimer.stop();
    fill.reset();
    loader->setDocument(QsciDocument());  // the part filled in goes
}
