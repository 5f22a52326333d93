#pragma once

#include "conversion.h"
#include "install_paths.h"
#include "command_guard.h"
#include "file_dialog.h"
#include "font_dialog.h"

#include <QMainWindow>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>
#include <vector>

class ColumnPanel;
class FormatMenu;
class OutputPane;
class PagePreview;
class QAction;
class QCheckBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The main window. Its handlers take their inputs from the controls, hand
// them to the conversion core and put the results back into controls.
//
// Names, as the program has always had them:
//   Form1            this window             Panel1     the settings on the left
//   Button1Click     Create Html             Button2Click  the column analysis after Open
//   Open1Click       File > Open             Save1Click    File > Save
//   infil            the input path          exceltxt      the loaded table (conversion.input)
//   tabellhtm        the output pane         bcol          the background colour
//   hleft/hcenter/hright  page alignment     border        the table border
//   cattribs         the column panel        oppna/spara   the open and save dialogs
//   venster/mitten/hoger  left/centre/right  knapp         button ("Fonts...")
//   currcol          the current column      funtsize/fontval  size step, face
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Title text of a Create Html before any Open.
    static constexpr const char* kSamplePath = TABVANE_SAMPLE_PATH;

    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);

    // The About dialog that Help > About shows.
    void setAbout(QDialog* about) { About = about; }

    // The largest document the output pane takes.
    void setPaneCapacity(std::size_t bytes) { paneCapacity = bytes; }

    // Opens `name` as File > Open does after its dialog, failures reported
    // as for any command: a file named at start or dropped on the window.
    void openFromOutside(const QString& name);

    // What the commands share, for a look from outside.
    const tabvane::Conversion& conversionState() const { return conversion; }
    const QString& inputPath() const { return infil; }

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Open1Click();
    void Save1Click();
    void Exit1Click();
    void AboutTabvane1Click();
    void Button1Click();
    void Button2Click();
    void OpenInBrowser1Click();
    void showPreview(bool on);
    void refreshPreview();
    void AlignNumbersRight1Click();

    void openFile(const QString& name);
    void buildPanel();
    void buildMenu();

    // State shared by the commands, the panel and the writer; the loaded
    // table (exceltxt) is conversion.input.
    tabvane::Conversion conversion;
    QString infil;

    QFrame* Panel1;
    QPushButton* Button1;
    QLabel* Label2;
    QLineEdit* bcol;
    QRadioButton* hleft;
    QRadioButton* hcenter;
    QRadioButton* hright;
    QGroupBox* GroupBox1;
    QCheckBox* border;
    ColumnPanel* cattribs;
    OutputPane* tabellhtm;
    PagePreview* preview;
    FormatMenu* formatMenu;
    QTimer previewTimer;
    std::vector<std::unique_ptr<QTemporaryFile>> browserCopies;

    QAction* Open1;
    QAction* Save1;
    QAction* Exit1;
    QAction* CreateHtml1;
    QAction* AboutTabvane1;
    QAction* Preview1;
    QAction* OpenInBrowser1;

    FileDialog oppna{FileDialogSetup::Mode::Open};
    FileDialog spara{FileDialogSetup::Mode::Save};
    FontDialog font;

    Dialogs& dialogs;
    CommandGuard guard;
    QDialog* About = nullptr;
    std::size_t paneCapacity = tabvane::kMemoCapacity;
    bool shownBefore = false;
};
