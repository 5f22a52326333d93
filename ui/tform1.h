#pragma once

#include "conversion.h"
#include "install_paths.h"
#include "command_guard.h"
#include "file_dialog.h"
#include "font_dialog.h"

#include <QMainWindow>

class ColumnPanel;
class OutputPane;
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

    void Open1Click();
    // Opens `name` as File > Open does after its dialog, failures reported
    // as for any command: a file named at start or dropped on the window.
    void openFromOutside(const QString& name);
    void Save1Click();
    void Exit1Click();
    void AboutTabvane1Click();
    void Button1Click();
    void Button2Click();

    // State shared by the commands, the panel and the writer; the loaded
    // table is conversion.input.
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

    QAction* Open1;
    QAction* Save1;
    QAction* Exit1;
    QAction* CreateHtml1;
    QAction* AboutTabvane1;

    FileDialog oppna{FileDialogSetup::Mode::Open};
    FileDialog spara{FileDialogSetup::Mode::Save};
    FontDialog font;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void openFile(const QString& name);
    void buildPanel();
    void buildMenu();

    Dialogs& dialogs;
    CommandGuard guard;
    QDialog* About = nullptr;
    std::size_t paneCapacity = tabvane::kMemoCapacity;
};
