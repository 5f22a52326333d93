/*
 * Save and Save As both go through savePage. It settles any background page, finds a target
 * (asking when told to or when the page has none), writes the pane's bytes, and records the path
 * and the saved state. unsavedSettled stands before any loss of work: its Save answer is
 * savePage(false), and it gives true only once the page is saved or discarded. setUnsaved and
 * setPagePath each redraw the labels through showFileStatus.
 */
#include "window/main_window.h"

#include "pane/output_pane.h"
#include "window/save_file.h"

#include <QFileInfo>
#include <QLabel>

// File > Save and Save As…, and the question before unsaved work is lost.

void MainWindow::save()
{
    savePage(false);
}

void MainWindow::saveAs()
{
    savePage(true);
}

bool MainWindow::savePage(bool ask)
{
    // A page still being written in the background is put in the pane first, so the bytes saved
    // are the newest page.
    settlePage();
    QString target = pagePath;
    if (ask || target.isEmpty()) {
        const bool markdown = paneKind == tabvane::PageKind::Markdown;
        saveDialog.filters = markdown ? QStringList{tr("Markdown files (*.md)"), tr("All files (*)")}
                                      : QStringList{tr("HTM files (*.htm)"), tr("HTML files (*.html)")};
        saveDialog.defaultSuffix = QString::fromLatin1(tabvane::pageExtension(paneKind).substr(1));
        // Pages usually go beside their tables.
        if (inputPath != QLatin1String(kSamplePath) && !pasted)
            saveDialog.initialDir = QFileInfo(inputPath).absolutePath();
        if (!saveDialog.exec(dialogs, this))
            return false;
        target = saveDialog.fileName;
        // Replacing is asked about only after the dialog; a plain Save to the known pagePath
        // overwrites without asking.
        if (QFileInfo::exists(target) && !dialogs.confirmReplace(this, tr("Tabvane"), target))
            return false;
    }
    saveBytes(target, outputPane->bytes());
    outputPane->markSaved();
    setPagePath(target);
    setUnsaved(false);
    return true;
}

bool MainWindow::unsavedSettled()
{
    if (!unsaved)
        return true;
    switch (dialogs.askUnsaved(this, tr("Tabvane"), tr("The page has unsaved changes.\nDo you want to save them?"))) {
    case UnsavedAnswer::Save:
        return savePage(false);
    case UnsavedAnswer::Discard:
        setUnsaved(false);
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::setUnsaved(bool on)
{
    if (unsaved == on)
        return;
    unsaved = on;
    showFileStatus();
}

void MainWindow::setPagePath(const QString& path)
{
    pagePath = path;
    showFileStatus();
}

void MainWindow::showFileStatus()
{
    savedToLabel->setText(pagePath.isEmpty() ? QString() : tr("Saved to %1").arg(pagePath));
    savedToLabel->setVisible(!pagePath.isEmpty());
    unsavedLabel->setVisible(unsaved);
}
