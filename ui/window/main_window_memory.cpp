#include "window/main_window.h"

#include "base/errors.h"
#include "window/format_menu.h"
#include "window/recent_files.h"
#include "window/remembered_state.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QSplitter>

// What the window remembers between runs, and File > Recent Files.

void MainWindow::openRecent(const QString& name)
{
    guard.run([this, name] {
        if (!unsavedSettled())
            return;
        try {
            openFile(name, Pipes::Refused);
        } catch (const tabvane::Error&) {
            recentFiles->remove(name);  // gone or unreadable: it leaves the list
            throw;
        }
    });
}

void MainWindow::useSettings(std::unique_ptr<QSettings> from)
{
    settings = std::move(from);
    const RememberedState state = readRememberedState(*settings);
    // A first start, or a damaged value, keeps the place the window finds for itself.
    if (!state.geometry.isEmpty() && restoreGeometry(state.geometry))
        shownBefore = true;
    previewAction->setChecked(state.preview);
    updateAutomaticallyAction->setChecked(state.updateAutomatically);
    if (!state.splitter.isEmpty()) {
        // At the restored size, so that the position is not scaled to it afterwards.
        layout()->activate();
        splitter->restoreState(state.splitter);
    }
    openDialog.initialDir = state.openFolder;
    saveDialog.initialDir = state.saveFolder;
    formatMenu->setFormat(state.format);
    recentFiles->setFiles(state.recentFiles);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool settled = false;
    guard.run([this, &settled] { settled = unsavedSettled(); });
    if (!settled) {
        event->ignore();
        return;
    }
    if (settings) {
        RememberedState state;
        state.geometry = saveGeometry();
        state.preview = previewAction->isChecked();
        state.updateAutomatically = updateAutomaticallyAction->isChecked();
        state.splitter = splitter->saveState();
        state.openFolder =
            openDialog.fileName.isEmpty() ? openDialog.initialDir : QFileInfo(openDialog.fileName).absolutePath();
        state.saveFolder =
            saveDialog.fileName.isEmpty() ? saveDialog.initialDir : QFileInfo(saveDialog.fileName).absolutePath();
        state.format = formatMenu->format();
        state.recentFiles = recentFiles->files();
        writeRememberedState(*settings, state);
    }
    QMainWindow::closeEvent(event);
}
