/*
 * Builds the main window: a fixed-width settings panel on the left, the output pane and a hidden
 * preview in a splitter, and the menus. Opening a file loads it into the conversion and refreshes
 * the column panel. Create Html reads the panel's controls into page settings and writes the
 * document straight into the pane, and Save, the preview and Open in Browser then read the pane's
 * bytes. The menu commands, the button and the preview timer run through the guard. The preview is
 * refreshed by a single-shot timer that pane edits and document replacements restart.
 */
#include "main_window.h"

#include "busy_cursor.h"
#include "code_page.h"
#include "column_panel.h"
#include "delimiter_rule.h"
#include "errors.h"
#include "fit_text.h"
#include "html_writer.h"
#include "output_pane.h"
#include "page_preview.h"
#include "program_icon.h"
#include "placed.h"
#include "radio_group.h"
#include "save_file.h"
#include "ui_fonts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QDir>
#include <QUrl>

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), infil(QString::fromLatin1(kSamplePath)), dialogs(dialogs), guard(dialogs, tr("Tabvane"))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Tabvane"));
    setWindowIcon(QIcon(programPicture(64, 64)));
    setFont(dialogFont());
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = named(new QFrame(central), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Fixed width, because the panel's controls are placed at absolute positions inside it.
    Panel1->setFixedWidth(185);
    // The pane and, beside it once asked for, the rendered page.
    auto* splitter = named(new QSplitter(Qt::Horizontal, central), "splitter");
    // Neither side can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    tabellhtm = named(new OutputPane(splitter), "tabellhtm");
    // Stays hidden until View > Preview is checked.
    preview = new PagePreview(splitter);
    preview->hide();
    layout->addWidget(Panel1);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    previewTimer.setSingleShot(true);
    previewTimer.setInterval(300);  // after the last key of a burst, or once Create Html is done
    connect(&previewTimer, &QTimer::timeout, this, guard(this, &TForm1::refreshPreview));
    connect(tabellhtm, &OutputPane::edited, &previewTimer, qOverload<>(&QTimer::start));
    // A new document shows once the window has finished with it.
    connect(tabellhtm, &OutputPane::documentReplaced, &previewTimer, qOverload<>(&QTimer::start));

    // The panel is built before the tab order below, which needs Button1, cattribs and the radio
    // buttons to exist.
    buildPanel();
    buildMenu();
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFixedHeight(19);

    // Tab order runs from the pane to Create Html, through the column panel, then Border, the
    // three alignment buttons and last the back colour.
    setTabOrder(tabellhtm, Button1);
    setTabOrder(Button1, cattribs->firstInTabOrder());
    setTabOrder(cattribs->lastInTabOrder(), border);
    setTabOrder(border, hleft);
    setTabOrder(hleft, hcenter);
    setTabOrder(hcenter, hright);
    setTabOrder(hright, bcol);

    tabStopAtCheckedButton({hleft, hcenter, hright});
    // The client area of 658 x 357 holds the status bar; the menu comes on top.
    resize(658, 357 + menuBar()->sizeHint().height());
}

void TForm1::buildPanel()
{
    Button1 = placed(new QPushButton(tr("Create Html"), Panel1), "Button1", 8, 8, 169, 25);
    connect(Button1, &QPushButton::clicked, this, guard(this, &TForm1::Button1Click));

    Label2 = placed(new QLabel(tr("Back-color"), Panel1), "Label2", 8, 40, 51, 13);
    bcol = placed(new QLineEdit(QStringLiteral("FFFFFF"), Panel1), "bcol", 8, 56, 49, 21);
    // At most six characters, as in FFFFFF.
    bcol->setMaxLength(6);
    Label2->setBuddy(bcol);

    hleft = placed(new QRadioButton(tr("Left"), Panel1), "hleft", 8, 80, 41, 17);
    hcenter = placed(new QRadioButton(tr("Center"), Panel1), "hcenter", 64, 80, 57, 17);
    // Center is the default, matching the fallback in Button1Click when neither Left nor Right is
    // checked.
    hcenter->setChecked(true);
    hright = placed(new QRadioButton(tr("Right"), Panel1), "hright", 128, 80, 49, 17);

    GroupBox1 = placed(new QGroupBox(tr("Table"), Panel1), "GroupBox1", 8, 104, 169, 49);
    border = placed(new QCheckBox(tr("Border"), GroupBox1), "border", 8, 24, 57, 17);

    // The column panel is given conversion.columns, which the writer also uses, and the window's
    // font dialog.
    cattribs = placed(new ColumnPanel(conversion.columns, font, dialogs, guard, Panel1), "cattribs", 8, 160, 169, 169);
    // Widened before separateControls runs, so that call sees the final widths.
    fitTextControls(Panel1);
    separateControls(Panel1);
}

void TForm1::buildMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    Open1 = named(file->addAction(tr("Open")), "Open1");
    Save1 = named(file->addAction(tr("Save")), "Save1");
    file->addSeparator();
    Exit1 = named(file->addAction(tr("Exit")), "Exit1");
    QMenu* process = menuBar()->addMenu(tr("&Process"));
    CreateHtml1 = named(process->addAction(tr("&Create Html")), "CreateHtml1");
    QMenu* view = menuBar()->addMenu(tr("&View"));
    Preview1 = named(view->addAction(tr("&Preview")), "Preview1");
    Preview1->setCheckable(true);
    OpenInBrowser1 = named(view->addAction(tr("Open in &Browser")), "OpenInBrowser1");
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AboutTabvane1 = named(help->addAction(tr("&About Tabvane")), "AboutTabvane1");

    connect(Open1, &QAction::triggered, this, guard(this, &TForm1::Open1Click));
    connect(Save1, &QAction::triggered, this, guard(this, &TForm1::Save1Click));
    connect(Exit1, &QAction::triggered, this, guard(this, &TForm1::Exit1Click));
    // The menu item and the button share one handler.
    connect(CreateHtml1, &QAction::triggered, this, guard(this, &TForm1::Button1Click));
    connect(AboutTabvane1, &QAction::triggered, this, guard(this, &TForm1::AboutTabvane1Click));
    // The handler takes the toggled state, so it is captured and run through guard.run.
    connect(Preview1, &QAction::toggled, this, [this](bool on) { guard.run([this, on] { showPreview(on); }); });
    connect(OpenInBrowser1, &QAction::triggered, this, guard(this, &TForm1::OpenInBrowser1Click));
}

void TForm1::Open1Click()
{
    oppna.Filter = QStringList{tr("SemiColon Delimited & Tab Delimited (*.skv *.txt)"), tr("Comma Separated (*.csv)"),
                               tr("All files (*)")};
    oppna.DefaultExt = QStringLiteral("skv");
    // Cancel leaves everything as it was.
    if (!oppna.Execute(dialogs, this))
        return;
    openFile(oppna.FileName);
}

void TForm1::openFile(const QString& name)
{
    // encodeName gives the name in the local 8-bit file-name encoding, because the core takes a
    // std::string path.
    const std::string path = QFile::encodeName(name).toStdString();
    // The file is read before anything changes, so a failed Open leaves the
    // window as it was.
    {
        BusyCursor busy;
        // The delimiter is chosen from the path.
        conversion.load(path, tabvane::delimiterFor(path));
    }
    infil = name;
    // Runs after infil is set and before the title changes; if it throws, the title still shows
    // the previous file.
    Button2Click();
    setWindowTitle(tr("Tabvane [%1]").arg(name));
}

void TForm1::openFromOutside(const QString& name)
{
    guard.run([this, name] { openFile(name); });
}

void TForm1::showEvent(QShowEvent* event)
{
    // In the middle of the screen the first time it is shown.
    if (!shownBefore) {
        shownBefore = true;
        // The window may not be on a screen yet; then it stays where it is.
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            const QSize outer = frameGeometry().size();
            // With an available area of 1920 x 1040 at 0,0 and a frame of 660 x 400, the window
            // goes to 630, 320; a frame larger than the area is pinned to the area's top-left
            // corner rather than going above or left of it.
            move(qMax(area.x(), area.x() + (area.width() - outer.width()) / 2),
                 qMax(area.y(), area.y() + (area.height() - outer.height()) / 2));
        }
    }
    // The base class runs after the move.
    QMainWindow::showEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first URL is looked at; a drag whose first item is not a local file is refused.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Checked again here so that a drop without a local first URL opens nothing.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    // Only the first dropped file is opened.
    openFromOutside(urls.constFirst().toLocalFile());
}

void TForm1::Button2Click()
{
    cattribs->afterOpen(conversion.analyseColumns());
}

void TForm1::Button1Click()
{
    tabvane::PageSettings page;
    // The input path becomes the page title; before any Open it is kSamplePath.
    page.title = infil.toStdString();
    page.bgcolor = bcol->text().toStdString();
    // When neither Left nor Right is checked, the alignment falls through to Center.
    page.align = hleft->isChecked() ? tabvane::PageAlign::Left
                 : hright->isChecked() ? tabvane::PageAlign::Right
                                       : tabvane::PageAlign::Center;
    page.border = border->isChecked();
    // The busy cursor lasts until the function returns, through both counting and writing.
    BusyCursor busy;
    page.codePage = tabvane::codePageOf(conversion.input);
    // Counted first, so that a document too large for the pane fails before
    // the pane loses its text; then written straight into the pane.
    const std::size_t size = conversion.documentSize(page);
    // With a capacity of 1000 bytes, a document of 1001 throws and the pane keeps its text, while
    // one of exactly 1000 goes in.
    if (size > paneCapacity)
        throw tabvane::EInvalidOperation(tabvane::kCapacityMessage);
    // The writer runs inside setDocument, and size is the count just taken.
    tabellhtm->setDocument([&](tabvane::Sink& sink) { conversion.write(page, sink); }, size);
}

void TForm1::Save1Click()
{
    spara.Filter = QStringList{tr("HTM files (*.htm)"), tr("HTML files (*.html)")};
    spara.DefaultExt = QStringLiteral("htm");
    // Pages usually go beside their tables.
    if (infil != QLatin1String(kSamplePath))
        spara.InitialDir = QFileInfo(infil).absolutePath();
    if (!spara.Execute(dialogs, this))
        return;
    // The pane's bytes are saved as they stand, any edits included.
    saveBytes(spara.FileName, tabellhtm->bytes());
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::AboutTabvane1Click()
{
    // Nothing happens until setAbout has supplied a dialog.
    if (About != nullptr)
        dialogs.runModal(*About);
}

void TForm1::showPreview(bool on)
{
    preview->setVisible(on);
    // Refreshed at once on either toggle: hiding stops the pending timer, and refreshPreview
    // renders only while the preview is visible.
    refreshPreview();
}

void TForm1::refreshPreview()
{
    // Stopped first, so that a refresh run directly is not repeated when the timer fires.
    previewTimer.stop();
    // A hidden preview is not rendered; the next showPreview(true) renders the current text.
    if (preview->isVisible())
        preview->showPage(tabellhtm->bytes());
}

void TForm1::OpenInBrowser1Click()
{
    // A copy of the page as it stands, kept until the program ends: the
    // browser reads it after this returns.
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tabvane-XXXXXX.htm"));
    const std::string_view page = tabellhtm->bytes();
    if (!copy->open())
        throw tabvane::EFCreateError(tabvane::cannotCreateMessage(copy->fileTemplate().toStdString()));
    // A short write or a failed flush counts as failure; the unique_ptr then destroys the copy,
    // and QTemporaryFile removes its file.
    if (copy->write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()) || !copy->flush())
        throw tabvane::EWriteError(tabvane::kWriteErrorMessage);
    copy->close();
    dialogs.openInBrowser(QUrl::fromLocalFile(copy->fileName()));
    // QTemporaryFile removes its file when destroyed, so ownership moves into browserCopies; each
    // use adds one more file.
    browserCopies.push_back(std::move(copy));
}
