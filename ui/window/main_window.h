#pragma once

#include "conversion/conversion.h"
#include "dialogs/file_dialog.h"
#include "dialogs/font_dialog.h"
#include "dialogs/qt_clipboard.h"
#include "install_paths.h"
#include "io/read_input.h"
#include "look/look.h"
#include "page/page_format.h"
#include "table/chosen_readings.h"
#include "window/command_guard.h"
#include "window/pending_page.h"

#include <QMainWindow>
#include <QSettings>
#include <QTemporaryFile>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class AutoUpdate;
class BackgroundPage;
class ColourField;
class ColumnPanel;
class FormatMenu;
class OutputPane;
class PreviewPane;
class QSplitter;
class QTabWidget;
class QTableView;
class TableModel;
class RecentFiles;
class QAction;
class QCheckBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The main window. Each command takes its inputs from the controls, hands
// them to the conversion and puts the result back into a control.
//
// The names the program's users, tests and automation see (object names),
// and the code's names for them:
//   Form1         MainWindow              Panel1     settingsPanel
//   Button1       createButton            Button1Click  createHtml()
//   Button2Click  analyseColumns()        Open1Click    open()
//   Save1Click    save()                  Exit1Click    quit()
//   SaveAs1Click  saveAs()                (File > Save As…, the action saveAsAction)
//   AboutTabvane1Click  about()           OpenInBrowser1Click  openInBrowser()
//   Open1, Save1, Exit1, CreateHtml1, AboutTabvane1, Preview1, OpenInBrowser1
//                 openAction ... openInBrowserAction
//   Edit1         the Edit menu           PasteTable1, CopyPage1  pasteTableAction, copyPageAction
//   PasteTable1Click  pasteTable()        CopyPage1Click  copyPage()
//   In the Format menu: SaveLook1, LoadLook1  (FormatMenu)  saveLook(), loadLook()
//   RecentFiles1  File > Recent Files (RecentFiles), its items RecentFile1 ... RecentFile8  openRecent()
//   infil         inputPath               exceltxt   conversion.input()
//   tabellhtm     outputPane              Label2, bcol  bgcolorLabel, colourField (ColourField)
//   hleft, hcenter, hright  pageLeft, pageCenter, pageRight
//   GroupBox1, border  tableBox, borderBox
//   oppna, spara  openDialog, saveDialog  cattribs   columnPanel (ColumnPanel)
//   About         AboutDialog             delim, colcount  conversion.dialect(), analyseColumns()
//   In the column panel:
//   currcol       columnSelector          venster, mitten, hoger  alignLeft, alignCenter, alignRight
//   knapp         fontButton              funtsize, fontval  sizeBox, faceLabel
//   GroupBox2, bold, italic  styleBox, boldBox, italicBox
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Title text of a Create Html before any Open.
    static constexpr const char* kSamplePath = TABVANE_SAMPLE_PATH;

    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);

    // The About dialog that Help > About shows.
    void setAbout(QDialog* about) { aboutDialog = about; }

    // The clipboard Edit > Paste Table reads and Edit > Copy Page fills;
    // the desktop's until another is set.
    void setClipboard(Clipboard& other) { clipboard = &other; }

    // Where the window keeps what it remembers between runs: read now,
    // written when the window closes. Without it, nothing is remembered.
    void useSettings(std::unique_ptr<QSettings> settings);

    // The largest document the output pane takes.
    void setPaneCapacity(std::size_t bytes) { paneCapacity = bytes; }
    // Tables of this many bytes or more are made again in the background
    // when their settings change.
    void setBackgroundFrom(std::size_t bytes) { backgroundFrom = bytes; }
    static constexpr std::size_t kBackgroundFrom = std::size_t{512} << 10;
    // How long a pipe opened as a table may stay silent before the Open
    // is given up.
    void setPipeSilence(std::chrono::milliseconds silence) { pipeSilence = silence; }

    // Opens `name` as File > Open does after its dialog, unsaved work asked
    // about first and failures reported as for any command: a file named at
    // start or dropped on the window.
    void openFromOutside(const QString& name);

    // What the commands share, for a look from outside.
    const tabvane::Conversion& conversionState() const { return conversion; }
    const QString& currentInputPath() const { return inputPath; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void open();
    void save();
    void saveAs();
    void quit();
    void about();
    void createHtml();
    void analyseColumns();
    void openInBrowser();
    void showPreview(bool on);
    void refreshPreview();
    void alignNumbersRight();
    // Something the page is made from was changed by the user.
    void settingsChanged();
    // The page made again by Update Automatically.
    void updatePage();
    // What follows a page put in the pane: the kind it holds, the status bar.
    void pageMade(tabvane::PageKind kind, const QElapsedTimer& clock,
                  const std::vector<tabvane::ChosenReading>& chosen);
    // A large table's page, written and put into a document of the pane's
    // on a worker, then shown; `fresh` as for freshTable.
    void startBackgroundPage(bool fresh);
    void backgroundPageWritten();
    // A page made in the background is no longer wanted.
    void cancelBackgroundPage();
    // A page being made in the background is finished now, before a command
    // reads the pane.
    void settlePage();
    void pasteTable();
    void copyPage();
    // The page that shows the Markdown table of the current settings.
    std::string renderedMarkdown() const;
    // Says in the status bar when the page copied is past what webmail shows whole.
    void sayWhenClipped(std::size_t size);
    tabvane::PageSettings pageSettings() const;
    void saveLook();
    void loadLook();
    void applyLook(const tabvane::Look& look);

    // Writes the pane to the page's file, asking for one first when it has
    // none or `ask`; false when the user cancels.
    bool savePage(bool ask);
    // True once unsaved work in the pane is saved or may be dropped; asks.
    bool unsavedSettled();
    void setUnsaved(bool on);
    void setPagePath(const QString& path);
    void showFileStatus();

    // A pipe by name is read too, with `pipes`; a recent file is a file.
    enum class Pipes { Read, Refused };
    void openFile(const QString& name, Pipes pipes = Pipes::Read);
    // A workbook's sheet, chosen when it has several; Cancel changes nothing.
    void openWorkbook(const QString& name, const std::string& path);
    // What follows a table loaded from the file `name`.
    void openedFile(const QString& name);
    void openRecent(const QString& name);
    void buildPanel();
    void buildMenu();
    void buildTableView();

    // State shared by the commands, the panel and the writer.
    tabvane::Conversion conversion;
    QString inputPath;  // also the page's title
    std::optional<QString> fixedTitle;  // the title a look fixed, in place of inputPath
    QString sheetName;  // a workbook's sheet other than its active one, named in the title
    int columnCount = 1;  // of the table, as the last analysis found it
    bool pasted = false;  // the table came from the clipboard, not from a file
    tabvane::PageKind paneKind = tabvane::PageKind::Classic;  // what Create Html last put in the pane
    QString pagePath;  // the file the page was last saved to; none for a new table
    // The table was just loaded and nothing changed since: a page made
    // from it alone is no work to lose.
    bool freshTable = false;
    bool haveTable = false;  // a table was opened or pasted
    bool unsaved = false;  // the pane holds a page created or edited since it was last saved

    QFrame* settingsPanel;
    QPushButton* createButton;
    QLabel* bgcolorLabel;
    ColourField* colourField;
    QRadioButton* pageLeft;
    QRadioButton* pageCenter;
    QRadioButton* pageRight;
    QGroupBox* tableBox;
    QCheckBox* borderBox;
    ColumnPanel* columnPanel;
    OutputPane* outputPane;
    PreviewPane* preview;
    FormatMenu* formatMenu;
    QSplitter* splitter;
    QTabWidget* views;
    QTableView* grid;
    TableModel* tableModel;
    QLabel* savedToLabel;
    QLabel* unsavedLabel;
    QLabel* pausedLabel;
    AutoUpdate* autoUpdate;
    BackgroundPage* backgroundPage;
    std::unique_ptr<PendingPage> pending;  // the page being made in the background
    RecentFiles* recentFiles;
    std::unique_ptr<QSettings> settings;
    QTimer previewTimer;
    std::vector<std::unique_ptr<QTemporaryFile>> browserCopies;

    QAction* openAction;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* exitAction;
    QAction* createHtmlAction;
    QAction* aboutAction;
    QAction* previewAction;
    QAction* updateAutomaticallyAction;
    QAction* openInBrowserAction;
    QAction* pasteTableAction;
    QAction* copyPageAction;

    FileDialog openDialog{FileDialogSetup::Mode::Open};
    FileDialog saveDialog{FileDialogSetup::Mode::Save};
    FileDialog lookOpenDialog{FileDialogSetup::Mode::Open};
    FileDialog lookSaveDialog{FileDialogSetup::Mode::Save};
    FontDialog fontDialog;

    Dialogs& dialogs;
    QtClipboard desktopClipboard;
    Clipboard* clipboard = &desktopClipboard;
    CommandGuard guard;
    QDialog* aboutDialog = nullptr;
    std::size_t paneCapacity = tabvane::kTextCapacity;
    std::size_t backgroundFrom = kBackgroundFrom;
    std::chrono::milliseconds pipeSilence = tabvane::io::kPipeSilence;
    bool shownBefore = false;
    int widthForPreview = 0;  // what the window grew by to show the preview
};
