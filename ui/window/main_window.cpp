/*
 * Builds the main window's panel, menus, output pane, preview and status bar, wires them together
 * and carries out opening a table, previewing the page and opening it in a browser. Most commands
 * are connected through `guard`, the same wrapper `openFromOutside` uses so that a failure is
 * reported as for any command. Every edit of the pane fans out: it restarts the preview timer,
 * marks work unsaved, pauses automatic updates and drops any page still being made in the
 * background. An Open runs `open`, then `openFile` (or `openWorkbook`), then `openedFile`, then
 * `analyseColumns`. That last step reloads the grid and column panel and asks `autoUpdate` for a
 * new page. The commands share `conversion`, `inputPath`, `sheetName`, `haveTable` and
 * `freshTable`.
 */
#include "window/main_window.h"

#include "base/errors.h"
#include "conversion/page_writer.h"
#include "conversion/workbook_input.h"
#include "page/html_writer.h"
#include "page/page_settings.h"
#include "pane/background_page.h"
#include "pane/output_pane.h"
#include "pane/unheld_character_error.h"
#include "preview/preview_pane.h"
#include "records/dialect_rule.h"
#include "style/focus_cue.h"
#include "style/fonts.h"
#include "style/placed.h"
#include "style/program_icon.h"
#include "table/number_columns.h"
#include "window/auto_update.h"
#include "window/busy_cursor.h"
#include "window/colour_field.h"
#include "window/column_panel.h"
#include "window/control_texts.h"
#include "window/first_size.h"
#include "window/format_menu.h"
#include "window/panel_layout.h"
#include "window/radio_group.h"
#include "window/reading_message.h"
#include "window/recent_files.h"
#include "window/save_file.h"
#include "window/side_pane.h"
#include "window/table_model.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>

// `inputPath` starts as the sample path, so a Create Html before any Open still has a title.
MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), inputPath(QString::fromLatin1(kSamplePath)), dialogs(dialogs), guard(dialogs, tr("Tabvane"))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Tabvane"));
    setWindowIcon(QIcon(programPicture(64, 64)));
    setFont(dialogFont());
    // Needed for `dragEnterEvent` and `dropEvent` below to be called at all.
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    settingsPanel = named(new QFrame(central), "Panel1");
    settingsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel keeps the width its controls need; the pane takes the rest.
    settingsPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The pane and, beside it once asked for, the rendered page.
    splitter = named(new QSplitter(Qt::Horizontal, central), "splitter");
    // Neither the pane nor the preview can be dragged down to zero width.
    splitter->setChildrenCollapsible(false);
    outputPane = named(new OutputPane(splitter), "tabellhtm");
    outputPane->setEmptyHint(tr("Open a table (Ctrl+O) or paste one (Ctrl+Shift+V)"));
    preview = new PreviewPane(splitter);
    preview->hide();
    showFocusCue(preview);
    // A window resized with the preview shown resizes the preview; the pane keeps its width.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(settingsPanel);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    // Single-shot, and `QTimer::start` restarts a running timer. Each edit in a burst therefore
    // pushes the refresh back, and only one refresh runs, 300 ms after the last edit.
    previewTimer.setSingleShot(true);
    previewTimer.setInterval(300);  // after the last key of a burst, or once Create Html is done
    connect(&previewTimer, &QTimer::timeout, this, guard(this, &MainWindow::refreshPreview));
    connect(outputPane, &OutputPane::edited, &previewTimer, qOverload<>(&QTimer::start));
    // A new document shows once the window has finished with it.
    connect(outputPane, &OutputPane::documentReplaced, &previewTimer, qOverload<>(&QTimer::start));
    // Whatever replaces or changes the pane's page leaves work to save.
    connect(outputPane, &OutputPane::edited, this, [this] { setUnsaved(true); });
    connect(outputPane, &OutputPane::documentReplaced, this, [this] { setUnsaved(true); });
    // Hand edits pause the page's automatic updates until Create Html.
    autoUpdate = new AutoUpdate(this);
    // A hand edit pauses automatic updates; `pausedChanged` below shows or hides the label that
    // says so.
    connect(outputPane, &OutputPane::edited, autoUpdate, &AutoUpdate::paneEdited);
    connect(autoUpdate, &AutoUpdate::due, this, guard(this, &MainWindow::updatePage));
    // A large table's page comes from a worker; hand edits make it unwanted.
    backgroundPage = new BackgroundPage(this);
    connect(backgroundPage, &BackgroundPage::ready, this, guard(this, &MainWindow::backgroundPageWritten));
    // Connected directly, not through the guard: a page being made in the background is simply
    // dropped on any edit.
    connect(outputPane, &OutputPane::edited, this, &MainWindow::cancelBackgroundPage);
    connect(outputPane, &OutputPane::cannotHold, this,
            [this](const QString& message) { statusBar()->showMessage(message); });

    // These must run before the status bar and tab order code below. `setTabOrder` reads
    // `createButton`, `columnPanel`, `borderBox` and the radio buttons, and `analyseColumns` needs
    // the `tableModel` that `buildTableView` makes.
    buildPanel();
    buildMenu();
    buildTableView();
    statusBar()->setSizeGripEnabled(true);
    savedToLabel = named(new QLabel(statusBar()), "savedTo");
    unsavedLabel = named(new QLabel(tr("Unsaved changes"), statusBar()), "unsavedChanges");
    pausedLabel = named(new QLabel(tr("Automatic updates paused: the page was edited by hand (Create Html updates it)"),
                                   statusBar()),
                        "updatesPaused");
    // Hidden until `autoUpdate` reports a pause.
    pausedLabel->hide();
    connect(autoUpdate, &AutoUpdate::pausedChanged, pausedLabel, &QLabel::setVisible);
    statusBar()->addPermanentWidget(pausedLabel);
    // Stays, as the preview stays without its engine; what happened comes and goes beside it.
    auto* previewProblem = named(new QLabel(statusBar()), "previewProblem");
    previewProblem->hide();
    connect(preview, &PreviewPane::engineFailed, previewProblem, [previewProblem](const QString& message) {
        previewProblem->setText(message);
        previewProblem->show();
    });
    statusBar()->addPermanentWidget(previewProblem);
    statusBar()->addPermanentWidget(savedToLabel);
    statusBar()->addPermanentWidget(unsavedLabel);
    showFileStatus();

    // The preview, when shown, is the stop after the pane.
    setTabOrder(outputPane, preview);
    // The order continues from the pane and preview into the panel: Create Html, the column panel,
    // Border, the three alignment buttons, then the colour field.
    setTabOrder(preview, createButton);
    setTabOrder(createButton, columnPanel->firstInTabOrder());
    setTabOrder(columnPanel->lastInTabOrder(), borderBox);
    setTabOrder(borderBox, pageLeft);
    setTabOrder(pageLeft, pageCenter);
    setTabOrder(pageCenter, pageRight);
    setTabOrder(pageRight, colourField->firstInTabOrder());
    // Links the colour field's first control to its last, so tabbing passes through the field as
    // one stop.
    setTabOrder(colourField->firstInTabOrder(), colourField->lastInTabOrder());

    tabStopAtCheckedButton({pageLeft, pageCenter, pageRight});
    describeControls(*this);
    // Sized last, once every control, menu and status bar label exists.
    resize(firstWindowSize(*this));
}

// Builds the settings panel. A change of colour, alignment, border or column look goes to
// `settingsChanged`, which is what lets automatic updates follow the panel.
void MainWindow::buildPanel()
{
    createButton = named(new QPushButton(tr("Create Html"), settingsPanel), "Button1");
    connect(createButton, &QPushButton::clicked, this, guard(this, &MainWindow::createHtml));

    bgcolorLabel = named(new QLabel(tr("Back-color"), settingsPanel), "Label2");
    colourField = named(new ColourField(dialogs, settingsPanel), "colourField");
    bgcolorLabel->setBuddy(colourField->firstInTabOrder());

    pageLeft = named(new QRadioButton(tr("Left"), settingsPanel), "hleft");
    pageCenter = named(new QRadioButton(tr("Center"), settingsPanel), "hcenter");
    // Center is the starting choice; `pageSettings` also falls back to Center whenever neither
    // Left nor Right is checked.
    pageCenter->setChecked(true);
    pageRight = named(new QRadioButton(tr("Right"), settingsPanel), "hright");

    tableBox = named(new QGroupBox(tr("Table"), settingsPanel), "GroupBox1");
    borderBox = named(new QCheckBox(tr("Border"), tableBox), "border");
    (new QVBoxLayout(tableBox))->addWidget(borderBox);

    // The panel is given the conversion's own columns. `alignNumbersRight` changes those same
    // columns and then asks the panel to show them again.
    columnPanel = named(new ColumnPanel(conversion.columns(), fontDialog, dialogs, guard, settingsPanel), "cattribs");

    connect(colourField, &ColourField::colourChanged, this, &MainWindow::settingsChanged);
    // The radio buttons share a parent, so they exclude each other. Going from Center to Right
    // emits `toggled(false)` on Center and `toggled(true)` on Right, so `settingsChanged` runs
    // twice for one choice.
    for (QAbstractButton* setting : std::initializer_list<QAbstractButton*>{pageLeft, pageCenter, pageRight, borderBox})
        connect(setting, &QAbstractButton::toggled, this, &MainWindow::settingsChanged);
    connect(columnPanel, &ColumnPanel::lookEdited, this, &MainWindow::settingsChanged);
    layPanel(
        *settingsPanel,
        {{createButton}, {bgcolorLabel}, {colourField}, {pageLeft, pageCenter, pageRight}, {tableBox}, {columnPanel}});
}

// Builds File, Edit, Process, View, Format and Help, then connects each action to its command.
void MainWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    openAction = named(file->addAction(tr("Open")), "Open1");
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction = named(file->addAction(tr("Save")), "Save1");
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction = named(file->addAction(tr("Save &As…")), "SaveAs1");
    saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    recentFiles = new RecentFiles(file->addMenu(tr("Recent Files")));
    file->addSeparator();
    exitAction = named(file->addAction(tr("Exit")), "Exit1");
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    pasteTableAction = named(edit->addAction(tr("&Paste Table")), "PasteTable1");
    pasteTableAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    copyPageAction = named(edit->addAction(tr("&Copy Page")), "CopyPage1");
    copyPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QMenu* process = menuBar()->addMenu(tr("&Process"));
    createHtmlAction = named(process->addAction(tr("&Create Html")), "CreateHtml1");
    // Create Html answers to both F5 and Ctrl+Return.
    createHtmlAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    QMenu* view = menuBar()->addMenu(tr("&View"));
    previewAction = named(view->addAction(tr("&Preview")), "Preview1");
    previewAction->setCheckable(true);
    updateAutomaticallyAction = named(view->addAction(tr("&Update Automatically")), "UpdateAutomatically1");
    updateAutomaticallyAction->setCheckable(true);
    updateAutomaticallyAction->setChecked(true);
    openInBrowserAction = named(view->addAction(tr("Open in &Browser")), "OpenInBrowser1");
    // The Format menu fills its own items; the window only listens to its signals below.
    formatMenu = new FormatMenu(menuBar()->addMenu(tr("F&ormat")), dialogs, guard, this);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    aboutAction = named(help->addAction(tr("&About Tabvane")), "AboutTabvane1");

    connect(openAction, &QAction::triggered, this, guard(this, &MainWindow::open));
    connect(recentFiles, &RecentFiles::chosen, this, &MainWindow::openRecent);
    connect(saveAction, &QAction::triggered, this, guard(this, &MainWindow::save));
    connect(saveAsAction, &QAction::triggered, this, guard(this, &MainWindow::saveAs));
    connect(exitAction, &QAction::triggered, this, guard(this, &MainWindow::quit));
    connect(pasteTableAction, &QAction::triggered, this, guard(this, &MainWindow::pasteTable));
    connect(copyPageAction, &QAction::triggered, this, guard(this, &MainWindow::copyPage));
    connect(createHtmlAction, &QAction::triggered, this, guard(this, &MainWindow::createHtml));
    connect(aboutAction, &QAction::triggered, this, guard(this, &MainWindow::about));
    // Goes through `guard.run` with a lambda because `showPreview` needs the toggled state passed
    // on.
    connect(previewAction, &QAction::toggled, this, [this](bool on) { guard.run([this, on] { showPreview(on); }); });
    connect(openInBrowserAction, &QAction::triggered, this, guard(this, &MainWindow::openInBrowser));
    connect(formatMenu, &FormatMenu::saveLookChosen, this, guard(this, &MainWindow::saveLook));
    connect(formatMenu, &FormatMenu::loadLookChosen, this, guard(this, &MainWindow::loadLook));
    connect(formatMenu, &FormatMenu::formatChanged, this, &MainWindow::settingsChanged);
    // Turning updates on asks for a page at once, but only when a table is loaded. Turning them
    // off drops any page still being made in the background.
    connect(updateAutomaticallyAction, &QAction::toggled, this, [this](bool on) {
        autoUpdate->setEnabled(on);
        if (on && haveTable)
            autoUpdate->changed();
        else if (!on)
            cancelBackgroundPage();
    });
    connect(formatMenu, &FormatMenu::numbersRightChosen, this, guard(this, &MainWindow::alignNumbersRight));
}

// The unsaved-work question comes first; cancelling it leaves everything as it was and no dialog
// opens.
void MainWindow::open()
{
    if (!unsavedSettled())
        return;
    openDialog.filters =
        QStringList{tr("Tables (*.csv *.skv *.txt *.tsv *.tab)"),
                    tr("SemiColon Delimited & Tab Delimited (*.skv *.txt)"), tr("Comma Separated (*.csv)"),
                    tr("Spreadsheets (*.xlsx *.xlsm *.ods)"), tr("All files (*)")};
    openDialog.defaultSuffix = QStringLiteral("skv");
    // Cancelling the file dialog changes nothing.
    if (!openDialog.exec(dialogs, this))
        return;
    openFile(openDialog.fileName);
}

// Workbooks are handled by `openWorkbook`, which may ask for a sheet; every other file is read
// here as delimited text.
void MainWindow::openFile(const QString& name, Pipes pipes)
{
    // Converted with `QFile::encodeName`, so the path is given in the file system's local
    // encoding.
    const std::string path = QFile::encodeName(name).toStdString();
    if (tabvane::workbookFile(path)) {
        openWorkbook(name, path);
        return;
    }
    // The file is read before anything changes, so a failed Open leaves the
    // window as it was.
    {
        // The busy cursor lives only in this block and is restored on leaving it, including when a
        // load throws.
        BusyCursor busy;
        // With `Pipes::Read` a named pipe is read too, and the Open is given up after
        // `pipeSilence` with no data. `Pipes::Refused` uses the plain file load.
        if (pipes == Pipes::Read)
            conversion.loadFileOrPipe(path, tabvane::dialectForPath(path), pipeSilence);
        else
            conversion.load(path, tabvane::dialectForPath(path));
    }
    // A delimited file has no sheet, so the title goes back to the path alone.
    sheetName.clear();
    openedFile(name);
}

// Runs only after a successful load. It sets the window up for the new table: it is not pasted, it
// has no saved page yet, and its title and recent-files entry name it.
void MainWindow::openedFile(const QString& name)
{
    inputPath = name;
    pasted = false;
    setPagePath({});
    analyseColumns();
    setWindowTitle(tr("Tabvane [%1]").arg(name));
    recentFiles->add(name);
}

// `guard.run` reports failures, and `unsavedSettled` asks about unsaved work first, just as File >
// Open does.
void MainWindow::openFromOutside(const QString& name)
{
    guard.run([this, name] {
        if (unsavedSettled())
            openFile(name);
    });
}

// Example: on an available area at (0,0) of 1920×1040 with a 800×600 frame, the window moves to
// (560,220). If the frame were 2000 wide, (1920−2000)/2 = −40, and `qMax` keeps x at the area's
// left edge, 0.
void MainWindow::showEvent(QShowEvent* event)
{
    // In the middle of the screen the first time it is shown.
    if (!shownBefore) {
        shownBefore = true;
        // `screen()` may be null, in which case the window is not moved.
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // Uses the frame size, so the title bar and borders are centred along with the
            // contents.
            const QSize outer = frameGeometry().size();
            move(qMax(area.x(), area.x() + (area.width() - outer.width()) / 2),
                 qMax(area.y(), area.y() + (area.height() - outer.height()) / 2));
        }
    }
    QMainWindow::showEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first URL counts; a drag whose first item is not a local file is not accepted.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Checked again on drop, since only the first local file is opened.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    openFromOutside(urls.constFirst().toLocalFile());
}

// `n` is the column count the analysis found. With Align Numbers Right on, the number columns are
// aligned before the grid and panel reload, so both show the result.
void MainWindow::analyseColumns()
{
    const int n = conversion.analyseColumns();
    columnCount = n;
    if (formatMenu->format().numbersRight)
        tabvane::alignNumbersRight(conversion.columns(), conversion.input().text(), conversion.dialect());
    tableModel->reload();
    columnPanel->afterOpen(n);
    statusBar()->showMessage(tr("%1 rows \u00d7 %2 columns loaded").arg(tableModel->rowCount()).arg(n));
    haveTable = true;
    // Asks for a new page, then marks the table as just loaded, so a page made from it alone is no
    // work to lose.
    autoUpdate->changed();
    freshTable = true;
}

// Example: `inputPath` "data.xlsx" with `sheetName` "Q2" gives the title "data.xlsx – Q2". A title
// fixed by a look replaces both.
tabvane::PageSettings MainWindow::pageSettings() const
{
    tabvane::PageSettings page;
    page.title =
        fixedTitle.value_or(sheetName.isEmpty() ? inputPath : inputPath + QStringLiteral(" \u2013 ") + sheetName)
            .toStdString();
    page.bgcolor = colourField->colour().toStdString();
    page.align = pageLeft->isChecked()    ? tabvane::PageAlign::Left
                 : pageRight->isChecked() ? tabvane::PageAlign::Right
                                          : tabvane::PageAlign::Center;
    page.border = borderBox->isChecked();
    return page;
}

// As if Right had been chosen in the panel for each number column.
void MainWindow::alignNumbersRight()
{
    tabvane::alignNumbersRight(conversion.columns(), conversion.input().text(), conversion.dialect());
    columnPanel->showCurrentColumn();
    tableModel->looksChanged();
}

// `close()` goes through `closeEvent`, as closing the window by its frame does.
void MainWindow::quit()
{
    close();
}

void MainWindow::about()
{
    // Nothing happens until `setAbout` has given a dialog.
    if (aboutDialog != nullptr)
        dialogs.runModal(*aboutDialog);
}

// `widthForPreview` is handed on to `showBeside`; the header says it keeps what the window grew by
// to show the preview. The refresh runs at once rather than waiting for the timer.
void MainWindow::showPreview(bool on)
{
    showBeside(*qobject_cast<QSplitter*>(preview->parentWidget()), *preview, on, widthForPreview);
    refreshPreview();
}

void MainWindow::refreshPreview()
{
    // Stopped so a refresh already due does not run a second time.
    previewTimer.stop();
    try {
        // A Markdown table is shown as the table it stands for, written by
        // the writers rather than read back from the pane.
        // Only the sortable page's own script runs; still nothing from outside.
        preview->setScriptsAllowed(paneKind == tabvane::PageKind::Modern && formatMenu->format().interactive);
        if (preview->isVisible())
            preview->showPage(paneKind == tabvane::PageKind::Markdown ? renderedMarkdown()
                                                                      : std::string(outputPane->bytes()));
    } catch (const UnheldCharacterError&) {
        // The status bar has said so; the preview stays as it was.
    }
}

// `settlePage` first, so a page still being made in the background is in the pane before its bytes
// are read.
void MainWindow::openInBrowser()
{
    settlePage();
    // A copy of the page as it stands, kept until the program ends: the
    // browser reads it after this returns.
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tabvane-XXXXXX.htm"));
    const std::string_view page = outputPane->bytes();
    if (!copy->open())
        throw tabvane::CreateError(tabvane::cannotCreateMessage(copy->fileTemplate().toStdString()));
    // A short write or a failed flush counts as a write failure.
    if (copy->write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()) ||
        !copy->flush())
        throw tabvane::WriteError();
    // Closing keeps the file on disk, since a `QTemporaryFile` removes its file only when
    // destroyed.
    copy->close();
    dialogs.openInBrowser(QUrl::fromLocalFile(copy->fileName()));
    // Kept in the window after handing it over. If `openInBrowser` throws, `copy` is destroyed
    // here and its file is removed.
    browserCopies.push_back(std::move(copy));
}
