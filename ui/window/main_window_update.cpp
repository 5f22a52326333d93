#include "window/main_window.h"

#include "base/errors.h"
#include "conversion/page_writer.h"
#include "pane/background_page.h"
#include "pane/output_pane.h"
#include "window/auto_update.h"
#include "window/busy_cursor.h"
#include "window/format_menu.h"
#include "window/pending_page.h"
#include "window/reading_message.h"

#include <QElapsedTimer>
#include <QStatusBar>

#include <memory>
#include <utility>

// Create Html, and the page made again as the settings change: at once for
// a small table, in the background for a large one.

void MainWindow::createHtml()
{
    cancelBackgroundPage();
    const tabvane::PageSettings page = pageSettings();
    BusyCursor busy;
    QElapsedTimer clock;
    clock.start();
    // Counted first, so that a document too large for the pane fails before
    // the pane loses its text; then written straight into the pane.
    const tabvane::PageFormat format = formatMenu->format();
    const std::size_t size = tabvane::pageSize(format, page, conversion);
    if (size > paneCapacity)
        throw tabvane::CapacityError(paneCapacity);
    // A Markdown table is plain text to the pane: nothing in it is a tag.
    outputPane->colourAsPage(format.kind != tabvane::PageKind::Markdown);
    std::vector<tabvane::ChosenReading> chosen;
    outputPane->setDocument([&](tabvane::Sink& sink) { chosen = tabvane::writePage(format, page, conversion, sink); },
                            size);
    pageMade(format.kind, clock, chosen);
}

void MainWindow::pageMade(tabvane::PageKind kind, const QElapsedTimer& clock,
                          const std::vector<tabvane::ChosenReading>& chosen)
{
    paneKind = kind;
    autoUpdate->pageMade();
    // Like the converter's --verbose: say which reading an ambiguous column took.
    const QString made = tr("Page made in %1 ms").arg(clock.elapsed());
    const QString readings = chosenReadingsMessage(chosen);
    statusBar()->showMessage(readings.isEmpty() ? made : made + QStringLiteral(". ") + readings);
}

void MainWindow::settingsChanged()
{
    freshTable = false;
    if (haveTable)
        autoUpdate->changed();
}

void MainWindow::updatePage()
{
    // A page made from a table just loaded, with nothing changed, is no
    // change of the user's.
    const bool fresh = freshTable;
    if (conversion.input().text().size() >= backgroundFrom) {
        startBackgroundPage(fresh);
        return;
    }
    createHtml();
    if (fresh)
        setUnsaved(false);
}

void MainWindow::startBackgroundPage(bool fresh)
{
    cancelBackgroundPage();
    pending = std::make_unique<PendingPage>();
    pending->clock.start();
    pending->fresh = fresh;
    const tabvane::PageFormat format = formatMenu->format();
    pending->kind = format.kind;
    // The worker writes from copies: the window goes on changing its own.
    backgroundPage->start([format, page = pageSettings(), snapshot = conversion, chosen = pending->chosen](
                              tabvane::Sink& sink) { *chosen = tabvane::writePage(format, page, snapshot, sink); },
                          paneCapacity, outputPane->newDocument());
    statusBar()->showMessage(tr("Updating the page\u2026"));
}

void MainWindow::backgroundPageWritten()
{
    // On any failure, the page on show stays and nothing is pending.
    try {
        PreparedPage page = backgroundPage->take();
        outputPane->colourAsPage(pending->kind != tabvane::PageKind::Markdown);
        outputPane->showPrepared(std::move(page));
    } catch (...) {
        pending.reset();
        statusBar()->clearMessage();
        throw;
    }
    const std::unique_ptr<PendingPage> shown = std::move(pending);
    pageMade(shown->kind, shown->clock, *shown->chosen);
    if (shown->fresh)
        setUnsaved(false);
}

void MainWindow::cancelBackgroundPage()
{
    backgroundPage->cancel();
    if (pending) {
        pending.reset();
        statusBar()->clearMessage();
    }
}

void MainWindow::settlePage()
{
    if (backgroundPage->running())
        backgroundPageWritten();
}
