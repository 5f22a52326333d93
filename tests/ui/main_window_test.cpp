/*
 * Drives MainWindow through a WindowFixture with the Qt Test framework, checking the start state,
 * HTML creation, open and save, error reports, keyboard focus, layout and exit. Each test gets a
 * new fixture, a shown window and an empty temporary directory from init, and cleanup drops all
 * three, so files and settings from one test do not reach the next. The fixture records every
 * file-dialog request, colour request and error message in window->dialogs. Tests read those
 * records to check what the window asked for and what it reported. Tests that need a small disk, a
 * named pipe or a mouse grab build those conditions themselves, and skip when the platform cannot
 * provide them.
 */
#include "fifo_reader.h"
#include "fixture/window_fixture.h"
#include "pane/output_pane.h"
#include "records.h"
#include "small_tmpfs.h"
#include "temp_dir.h"
#include "window/column_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// Returns the output pane's contents as raw bytes rather than text, so tests can compare CR LF
// line ends and non-UTF-8 bytes exactly; the pane is found by its object name.
std::string paneText(const MainWindow& form)
{
    return std::string(form.findChild<OutputPane*>(QStringLiteral("tabellhtm"))->bytes());
}

}  // namespace

// Qt Test runs each private slot below as a test, calling init before and cleanup after every one;
// a slot ending in _data supplies the rows that the slot of the same name reads with QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;
    // Points into window, so it is valid only between init and cleanup, and it is set back to null
    // when the fixture goes.
    MainWindow* form = nullptr;
    // A new directory for each test, holding the files that test writes and the targets it saves
    // to.
    std::unique_ptr<TempDir> dir;

    // Writes bytes to name inside the temporary directory and returns the full path as a QString,
    // ready to pass to open.
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

    // Both go through the fixture; tests use path as the answer to the file dialog, and
    // filterIndex as the save filter chosen, which the next save dialog then starts from (see
    // saveWritesThePaneByteForByte).
    void open(const QString& path) { window->open(path); }
    void save(const QString& path, int filterIndex = 0) { window->save(path, filterIndex); }

private slots:
    // The form is shown before each test so that visibility, focus and geometry checks act on a
    // real window.
    void init()
    {
        window = std::make_unique<WindowFixture>();
        form = &window->form;
        form->show();
        dir = std::make_unique<TempDir>();
    }

    // The fixture is reset before the directory, so the window is gone before its files are
    // removed; form is nulled because it pointed into the fixture.
    void cleanup()
    {
        window.reset();
        form = nullptr;
        dir.reset();
    }

    // Create Html from the keyboard: F5, as a browser reloads, and
    // Ctrl+Return, from anywhere in the window.
    void createHtmlHasShortcuts_data()
    {
        // Keys and modifiers are stored as int in the table and cast back to Qt types when the
        // test types them.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << static_cast<int>(Qt::Key_F5) << static_cast<int>(Qt::NoModifier);
        QTest::newRow("Ctrl+Return") << static_cast<int>(Qt::Key_Return) << static_cast<int>(Qt::ControlModifier);
    }

    void createHtmlHasShortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The shortcut only reaches an active window, so the test waits for activation before
        // typing.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Focus is placed in the colour field, to show that the shortcut works away from the
        // button and the pane.
        window->child<QLineEdit>("bcol")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        // A table start in the pane shows that the page was built.
        QVERIFY(paneText(*form).find("<TABLE") != std::string::npos);
    }

    void startState()
    {
        // Before any Open the caption is the bare program name, the pane holds only CR LF, and the
        // input is kSamplePath read as whole records, giving one empty record.
        QCOMPARE(form->windowTitle(), QString("Tabvane"));
        QCOMPARE(paneText(*form), std::string("\r\n"));
        QCOMPARE(window->child<QLineEdit>("bcol")->text(), QString("FFFFFF"));
        QVERIFY(!window->child<QLabel>("bcolReason")->isVisible());
        QVERIFY(window->child<QRadioButton>("hcenter")->isChecked());
        QVERIFY(!window->child<QRadioButton>("hleft")->isChecked() &&
                !window->child<QRadioButton>("hright")->isChecked());
        QVERIFY(!window->child<QCheckBox>("border")->isChecked());
        QCOMPARE(form->currentInputPath(), QString(MainWindow::kSamplePath));
        QVERIFY(form->conversionState().dialect() == tabvane::kWholeRecords);
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 1);  // no analysis yet
        QCOMPARE(recordsOf(form->conversionState().input()), std::vector<std::string>{""});
        // The panel keeps its width whatever the window's.
        const int panelWidth = window->child<QFrame>("Panel1")->width();
        // Grows the window by 300 pixels and then shrinks it by 200; events are processed after
        // each resize so the layout runs before the panel width is compared.
        for (const int by : {300, -200}) {
            form->resize(form->width() + by, form->height());
            QCoreApplication::processEvents();
            QCOMPARE(window->child<QFrame>("Panel1")->width(), panelWidth);
        }
    }

    void createHtmlBeforeOpen()
    {
        // Clicking Button1 before any Open converts the sample input; startDocument gives the page
        // expected for that path, and no error may be reported.
        window->child<QPushButton>("Button1")->click();
        QCOMPARE(paneText(*form), startDocument(MainWindow::kSamplePath));
        QVERIFY(window->dialogs.errors.empty());
    }

    void processMenuRunsCreateHtml()
    {
        // The menu action builds the same page as the button.
        window->action("CreateHtml1")->trigger();
        QCOMPARE(paneText(*form), startDocument(MainWindow::kSamplePath));
    }

    void openSetsDelimiterPathCaptionAndRange()
    {
        // The upper-case .SKV suffix still selects the semicolon dialect, and the three columns
        // set the column selector's maximum to 3.
        const QString path = file("Table.SKV", "a;b;c\r\n1;2;3\r\n");
        open(path);
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{1});
        const FileDialogSetup& asked = window->dialogs.fileRequests.front();
        QCOMPARE(asked.mode, FileDialogSetup::Mode::Open);
        // The filter list is compared in order, the combined Tables filter first and All files
        // last.
        QCOMPARE(asked.filters,
                 (QStringList{"Tables (*.csv *.skv *.txt *.tsv *.tab)",
                              "SemiColon Delimited & Tab Delimited (*.skv *.txt)", "Comma Separated (*.csv)",
                              "Spreadsheets (*.xlsx *.xlsm *.ods)", "All files (*)"}));
        QCOMPARE(asked.defaultSuffix, QString("skv"));
        // The first Open proposes no file name.
        QCOMPARE(asked.fileName, QString());
        QVERIFY(form->conversionState().dialect() == tabvane::kSemicolon);
        QCOMPARE(form->currentInputPath(), path);
        QCOMPARE(form->windowTitle(), "Tabvane [" + path + "]");
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 3);

        // A .txt file holding both a semicolon and a tab is read as tab-delimited: "a;b" and "c"
        // make two columns, so the maximum is 2.
        const QString tabs = file("tabs.txt", "a;b\tc");
        open(tabs);
        QCOMPARE(window->dialogs.fileRequests.back().fileName, path);  // remembered from the last Open
        QVERIFY(form->conversionState().dialect() == tabvane::kTab);
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);

        // Mixed-case .Csv selects comma CSV; the quoted "a,b" is one field, so the first record
        // has two columns.
        const QString csv = file("sales.Csv", "\"a,b\",c\r\n1,2\r\n");
        open(csv);
        QVERIFY(form->conversionState().dialect() == tabvane::kCommaCsv);
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);
    }

    void cancelledOpenChangesNothing()
    {
        // The fixture answers the next file dialog with Cancel, so caption, path and dialect must
        // keep their start values and no error may appear.
        window->dialogs.cancelFile();
        window->action("Open1")->trigger();
        QCOMPARE(form->windowTitle(), QString("Tabvane"));
        QCOMPARE(form->currentInputPath(), QString(MainWindow::kSamplePath));
        QVERIFY(form->conversionState().dialect() == tabvane::kWholeRecords);
        QVERIFY(window->dialogs.errors.empty());
    }

    void pageSettingsReachTheDocument_data()
    {
        // align indexes the hleft, hcenter and hright buttons as 0, 1 and 2.
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("expected");
        // Left and right alignment come out as a P ALIGN line and centre as a CENTER tag; a
        // checked border gives BORDER=1, and BORDER=0 otherwise.
        QTest::newRow("left") << 0 << false << "FFFFFF"
                              << "<BODY BGCOLOR=\"FFFFFF\">\r\n <P ALIGN=LEFT>\r\n <TABLE BORDER=0>\r\n";
        QTest::newRow("right, border") << 2 << true << "00ff00"
                                       << "<BODY BGCOLOR=\"00ff00\">\r\n <P ALIGN=RIGHT>\r\n <TABLE BORDER=1>\r\n";
        // An empty colour is accepted and written as an empty attribute.
        QTest::newRow("center, empty colour") << 1 << false << ""
                                              << "<BODY BGCOLOR=\"\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n";
        // A leading # is dropped: "#ffcc00" is written as ffcc00.
        QTest::newRow("# and digits") << 1 << false << "#ffcc00"
                                      << "<BODY BGCOLOR=\"ffcc00\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n";
        // A colour name is written as typed.
        QTest::newRow("a name") << 1 << false << "Navy"
                                << "<BODY BGCOLOR=\"Navy\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n";
        // Refused: the page keeps the colour it had.
        QTest::newRow("markup in colour") << 1 << true << "\"><b>"
                                          << "<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=1>\r\n";
    }

    void pageSettingsReachTheDocument()
    {
        QFETCH(int, align);
        QFETCH(bool, border);
        QFETCH(QString, colour);
        QFETCH(QString, expected);
        // Clicking a button, rather than setting it checked, fires the same signals a user's click
        // would.
        QRadioButton* buttons[] = {window->child<QRadioButton>("hleft"), window->child<QRadioButton>("hcenter"),
                                   window->child<QRadioButton>("hright")};
        buttons[align]->click();
        // The box starts unchecked, so one click checks it.
        if (border)
            window->child<QCheckBox>("border")->click();
        window->child<QLineEdit>("bcol")->setText(colour);
        window->child<QPushButton>("Button1")->click();
        // contains is used because the expected lines sit inside the whole page.
        QVERIFY(QString::fromStdString(paneText(*form)).contains(expected));
    }

    // A colour is never cut to fit: what is refused stays in the field,
    // with the reason beside it, and the page keeps the last one accepted.
    void colourIsRefusedWithAReasonNotCut()
    {
        auto* field = window->child<QLineEdit>("bcol");
        // Typing key by key runs the check on every change; "#ffcc00" is accepted as typed.
        field->clear();
        QTest::keyClicks(field, "#ffcc00");
        QCOMPARE(field->text(), QString("#ffcc00"));
        // A seventh digit stays in the field, and the reason label appears and counts the 7
        // digits.
        QTest::keyClicks(field, "7");
        QCOMPARE(field->text(), QString("#ffcc007"));
        QVERIFY(window->child<QLabel>("bcolReason")->isVisible());
        QCOMPARE(window->child<QLabel>("bcolReason")->text(),
                 QString("\"#ffcc007\" has 7 hexadecimal digits; a colour has 6 (#RRGGBB or RRGGBB)"));
        // The tooltip repeats the reason, so it can still be read when the label is hidden by the
        // layout.
        QCOMPARE(field->toolTip(), window->child<QLabel>("bcolReason")->text());
        // The page uses ffcc00, the last colour accepted before the seventh digit.
        window->click("Button1");
        QVERIFY(window->paneText().find("<BODY BGCOLOR=\"ffcc00\">") != std::string::npos);
        // Backspace brings the field back to six digits, which hides the reason.
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!window->child<QLabel>("bcolReason")->isVisible());
        // Once typed, it shows as the page holds it.
        emit field->editingFinished();
        QCOMPARE(field->text(), QString("ffcc00"));
    }

    // The button beside the field asks the colour dialog, which starts from
    // the colour the page has; Cancel changes nothing.
    void colourButtonAsksTheColourDialog()
    {
        // A colour name is accepted; the dialog is then started from its value, navy being 0, 0,
        // 0x80.
        window->child<QLineEdit>("bcol")->setText("navy");
        // Answers are queued and used in order: the first picks ffcc00, and the second, nullopt,
        // answers Cancel.
        window->dialogs.colorAnswers.emplace_back(QColor(0xff, 0xcc, 0x00));
        window->click("bcolButton");
        QCOMPARE(window->dialogs.colorRequests.size(), std::size_t{1});
        QCOMPARE(window->dialogs.colorRequests[0], QColor(0, 0, 0x80));
        // The chosen colour is written to the field as six lowercase hex digits without a #.
        QCOMPARE(window->child<QLineEdit>("bcol")->text(), QString("ffcc00"));
        window->dialogs.colorAnswers.emplace_back(std::nullopt);
        window->click("bcolButton");
        QCOMPARE(window->child<QLineEdit>("bcol")->text(), QString("ffcc00"));
        window->click("Button1");
        QVERIFY(window->paneText().find("<BODY BGCOLOR=\"ffcc00\">") != std::string::npos);
    }

    void saveWritesThePaneByteForByte()
    {
        // Saving before Create Html writes the pane as it starts, just CR LF.
        const QString target = QString::fromStdString(dir->path("out.htm"));
        save(target);
        QCOMPARE(readFile(target.toStdString()), std::string("\r\n"));
        const FileDialogSetup& asked = window->dialogs.fileRequests.back();
        QCOMPARE(asked.mode, FileDialogSetup::Mode::Save);
        // The save dialog offers .htm and .html, with htm as the default suffix.
        QCOMPARE(asked.filters, (QStringList{"HTM files (*.htm)", "HTML files (*.html)"}));
        QCOMPARE(asked.defaultSuffix, QString("htm"));
        QCOMPARE(asked.fileName, QString());  // the input's name is never proposed

        // The data row has three fields after a two-field header and still converts without error.
        open(file("fruit.skv", "Name;Price\r\nPear;2,10;new\r\n"));
        window->child<QPushButton>("Button1")->click();
        // Filter index 1 is chosen here, while this dialog itself started at index 0, as a first
        // save does.
        save(target, 1);
        const std::string saved = readFile(target.toStdString());
        // The file must equal the pane byte for byte and end with the marker comment and the
        // closing tags.
        QCOMPARE(saved, paneText(*form));
        QVERIFY(saved.ends_with("</TR><!- TABVANE0 -->\r\n </TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
        QCOMPARE(window->dialogs.fileRequests.back().filterIndex, 0);

        // A hand edit: typed text, and Enter making CR LF.
        window->child<OutputPane>("tabellhtm")->setFocus();
        window->child<OutputPane>("tabellhtm")->setCursorPosition(0, 0);
        QTest::keyClicks(window->child<OutputPane>("tabellhtm"), "<!DOCTYPE html>");
        QTest::keyClick(window->child<OutputPane>("tabellhtm"), Qt::Key_Return);
        save(target);
        QCOMPARE(window->dialogs.fileRequests.back().fileName, target);
        QCOMPARE(window->dialogs.fileRequests.back().filterIndex, 1);  // the filter of the last save
        // The file now holds the typed doctype and a CR LF from Enter in front of the earlier
        // page.
        QCOMPARE(readFile(target.toStdString()), "<!DOCTYPE html>\r\n" + saved);

        // Clearing the pane and saving gives an empty file, not an error.
        window->child<OutputPane>("tabellhtm")->selectAll();
        QTest::keyClick(window->child<OutputPane>("tabellhtm"), Qt::Key_Delete);
        save(target);
        QCOMPARE(readFile(target.toStdString()), std::string());
        QVERIFY(window->dialogs.errors.empty());
    }

    void saveKeepsBytesThatAreNotUtf8()
    {
        // E9 and FF are not valid UTF-8; they must reach the saved file unchanged, and the page
        // declares windows-1252.
        open(file("latin.txt", "caf\xE9\t\xFF"));
        window->child<QPushButton>("Button1")->click();
        const QString target = QString::fromStdString(dir->path("latin.htm"));
        save(target);
        const std::string saved = readFile(target.toStdString());
        QVERIFY(saved.find("caf\xE9</FONT>") != std::string::npos);
        QVERIFY(saved.find("charset=windows-1252") != std::string::npos);
        QCOMPARE(saved, paneText(*form));
    }

    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // %1 in each message is replaced by the path the test opens.
        QTest::newRow("missing") << "missing.txt"
                                 << "Cannot open file %1.";
        QTest::newRow("binary") << "binary.txt"
                                << "Cannot open file %1: not a text file.";
        // An empty name makes the test open the temporary directory itself.
        QTest::newRow("folder") << ""
                                << "Cannot open file %1.";
        // With the pipe silence set to zero, the message reports 0 s.
        QTest::newRow("silent fifo") << "pipe.skv"
                                     << "Cannot open file %1: nothing came through the pipe for 0 s.";
        // A name starting with / is opened as given.
        QTest::newRow("device") << "/dev/zero"
                                << "Cannot open file %1: not a regular file.";
        // A file one byte over kTextCapacity is refused with the capacity message.
        QTest::newRow("over capacity") << "huge.txt"
                                       << "Text exceeds memo capacity.";
    }

    void failedOpenChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Every row's files are made, though each row opens only one of them.
        dir->write("binary.txt", std::string("a\0b", 3));
        ::mkfifo(dir->path("pipe.skv").c_str(), 0600);  // opening it must not wait for a writer
        // Zero silence makes the unwritten FIFO fail at once instead of waiting for data.
        form->setPipeSilence(std::chrono::milliseconds::zero());
        const std::string huge = dir->write("huge.txt", "");
        // truncate extends the empty file to kTextCapacity + 1 bytes without writing them.
        QVERIFY(::truncate(huge.c_str(), static_cast<off_t>(tabvane::kTextCapacity) + 1) == 0);
        // First a good open, a built page and a hand edit, so the test can check that the failed
        // open leaves every one of them as it was.
        const QString before = file("before.skv", "x;y\r\n1;2\r\n");
        open(before);
        window->child<QPushButton>("Button1")->click();
        const std::string document = paneText(*form);
        window->child<OutputPane>("tabellhtm")->setBytes("edited");

        // Empty name: the directory; a name starting with /: as given; any other name: inside the
        // directory.
        const QString path = name.isEmpty()         ? QString::fromStdString(dir->root.string())
                             : name.startsWith('/') ? name
                                                    : QString::fromStdString(dir->path(name.toStdString()));
        open(path);
        // Exactly one error, captioned with the program name, and its text has the path put in
        // place of %1.
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, message.arg(path));
        QCOMPARE(window->dialogs.errors[0].caption, QString("Tabvane"));
        QCOMPARE(form->windowTitle(), "Tabvane [" + before + "]");
        QCOMPARE(form->currentInputPath(), before);
        QVERIFY(form->conversionState().dialect() == tabvane::kSemicolon);
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);
        // The hand edit survives; the input stays the earlier table, so Create Html rebuilds the
        // same page as before.
        QCOMPARE(paneText(*form), std::string("edited"));
        window->child<QPushButton>("Button1")->click();
        QCOMPARE(paneText(*form), document);
    }

    // A file named at start or dropped on the window opens as File > Open
    // would open it: the same caption, the same table, the same errors.
    void opensFromOutsideAsFileOpenWould_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("exists");
        // Each of the three ways is tried with a file that exists and one that does not, giving
        // six rows.
        for (const char* how : {"dialog", "argument", "drop"}) {
            QTest::newRow(qPrintable(QString("%1, good").arg(how))) << QString(how) << true;
            QTest::newRow(qPrintable(QString("%1, missing").arg(how))) << QString(how) << false;
        }
    }

    void opensFromOutsideAsFileOpenWould()
    {
        QFETCH(QString, how);
        QFETCH(bool, exists);
        // The missing case uses a path in the directory that was never written.
        const QString path =
            exists ? file("sales.csv", "\"a,b\",c\r\n1,2\r\n") : QString::fromStdString(dir->path("missing.csv"));
        if (how == "dialog") {
            open(path);
        } else if (how == "argument") {
            form->openFromOutside(path);
        } else {
            // The drag enter must be accepted before the drop is sent, as in a real drag; both
            // carry the path as a local file URL.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &drop);
        }
        // Each way must give the same caption, dialect and column count, or the same single error,
        // as the dialog path.
        if (exists) {
            QVERIFY(window->dialogs.errors.empty());
            QCOMPARE(form->windowTitle(), "Tabvane [" + path + "]");
            QVERIFY(form->conversionState().dialect() == tabvane::kCommaCsv);
            QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);
        } else {
            QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
            QCOMPARE(window->dialogs.errors[0].text, "Cannot open file " + path + ".");
            QCOMPARE(form->windowTitle(), QString("Tabvane"));
        }
    }

    void saveStartsInTheFolderOfTheTable()
    {
        window->child<QPushButton>("Button1")->click();
        save(QString::fromStdString(dir->path("first.htm")));
        QCOMPARE(window->dialogs.fileRequests.back().directory, QString());  // nothing opened yet
        // After a table is opened, the next save dialog starts in that table's folder.
        open(file("t.skv", "a;b"));
        save(QString::fromStdString(dir->path("second.htm")));
        QCOMPARE(window->dialogs.fileRequests.back().directory, QString::fromStdString(dir->root.string()));
    }

    void failedSaveKeepsTheTarget_data()
    {
        QTest::addColumn<QString>("target");
        // The missing folder row names subfolders that do not exist; the empty row saves onto the
        // temporary directory itself.
        QTest::newRow("missing folder") << "no/such/out.htm";
        QTest::newRow("folder") << "";
    }

    void failedSaveKeepsTheTarget()
    {
        QFETCH(QString, target);
        const QString path = target.isEmpty() ? QString::fromStdString(dir->root.string())
                                              : QString::fromStdString(dir->path(target.toStdString()));
        // The listing taken before is compared afterwards, so a failed save must leave no file
        // behind.
        const std::string listing = dir->listing();
        window->child<QPushButton>("Button1")->click();
        save(path);
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, "Cannot create file " + path + ".");
        QCOMPARE(window->dialogs.errors[0].caption, QString("Tabvane"));
        QCOMPARE(dir->listing(), listing);
        // The dialog of the failed save proposed no name; the one after it proposes the failed
        // path.
        QCOMPARE(window->dialogs.fileRequests.back().fileName, QString());
        save(QString::fromStdString(dir->path("next.htm")));
        QCOMPARE(window->dialogs.fileRequests.back().fileName, path);  // the failed name is remembered
    }

    void fullDiskKeepsTheOldFile()
    {
        // A 256k tmpfs; the test is skipped, with the reason SmallTmpfs gives, when it cannot be
        // made.
        SmallTmpfs disk("256k");
        if (!disk.available())
            QSKIP(disk.reason.c_str());
        const std::string old = disk.dir.write("page.htm", "precious");
        // One MiB, 1 << 20 = 1048576 bytes, cannot fit on the 256k disk.
        window->child<OutputPane>("tabellhtm")->setBytes(std::string(1 << 20, 'x'));
        save(QString::fromStdString(old));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, QString("Stream write error."));
        // The old file keeps its contents, and the listing holds only page.htm, so no partly
        // written file remains.
        QCOMPARE(readFile(old), std::string("precious"));
        QCOMPARE(disk.dir.listing(), std::string("page.htm "));
        // The failed save leaves the pane's megabyte in place.
        QCOMPARE(window->child<OutputPane>("tabellhtm")->bytes().size(), std::size_t{1} << 20);
    }

    // A small document still sits in the write buffer when the file is
    // committed; a nearly full disk must fail it all the same.
    void nearlyFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        // 12000 bytes fit in the write buffer and 20000 do not, so both a commit-time and a
        // write-time failure are covered.
        QTest::newRow("under the write buffer") << 12000;
        QTest::newRow("over the write buffer") << 20000;
    }

    void nearlyFullDiskKeepsTheOldFile()
    {
        QFETCH(int, size);
        SmallTmpfs disk("256k");
        if (!disk.available())
            QSKIP(disk.reason.c_str());
        const std::string old = disk.dir.write("page.htm", "precious");
        {
            // Fill the disk, then give one page back: too little for the document.
            std::FILE* filler = std::fopen(disk.dir.path("filler").c_str(), "wb");
            // Blocks of 4096 bytes, each flushed, so a full disk shows as a short write or a
            // failed flush.
            const std::string block(4096, 'f');
            // Stops at the first short write or failed flush, leaving the disk full.
            while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
            std::fclose(filler);
            const auto full = std::filesystem::file_size(disk.dir.path("filler"));
            // Cutting the filler by 4096 bytes frees one page, less than either document size.
            std::filesystem::resize_file(disk.dir.path("filler"), full - 4096);
        }
        window->child<OutputPane>("tabellhtm")->setBytes(std::string(static_cast<std::size_t>(size), 'x'));
        save(QString::fromStdString(old));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, QString("Stream write error."));
        QCOMPARE(readFile(old), std::string("precious"));
        // The lengths must match those of filler and page.htm, so no extra file is left.
        QCOMPARE(disk.dir.listing().size(), std::string("filler page.htm ").size());
    }

    // A table that comes through a named pipe is read as it comes; the
    // writer opens its end once the window has opened its own.
    void openReadsANamedPipe()
    {
        const std::string pipe = dir->path("pipe.skv");
        QVERIFY(::mkfifo(pipe.c_str(), 0600) == 0);
        // The writer's open blocks until the window opens the read end; it then writes three
        // semicolon columns and closes, which ends the read.
        std::thread writer([&pipe] {
            const int fd = ::open(pipe.c_str(), O_WRONLY);
            const std::string table = "a;b;c\r\n1;2;3\r\n";
            if (fd >= 0 && ::write(fd, table.data(), table.size()) >= 0)
                ::close(fd);
        });
        open(QString::fromStdString(pipe));
        // Joined only after open returns, since the writer needs the window's read end first.
        writer.join();
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(form->windowTitle(), "Tabvane [" + QString::fromStdString(pipe) + "]");
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 3);
    }

    // Opening a FIFO that nobody reads would block for good.
    void saveIntoAPipeWithoutReaderFailsAtOnce()
    {
        const std::string pipe = dir->path("pipe.htm");
        QVERIFY(::mkfifo(pipe.c_str(), 0600) == 0);
        // With no reader, the window must report the failure instead of blocking.
        save(QString::fromStdString(pipe));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, "Cannot create file " + QString::fromStdString(pipe) + ".");
    }

    void saveIntoAPipeWritesThrough()
    {
        const std::string pipe = dir->path("pipe.htm");
        QVERIFY(::mkfifo(pipe.c_str(), 0600) == 0);
        // The reader takes what reaches the pipe; it must equal the pane's bytes, with no error
        // reported.
        FifoReader reader(pipe);
        window->child<QPushButton>("Button1")->click();
        save(QString::fromStdString(pipe));
        QCOMPARE(reader.received(), paneText(*form));
        QVERIFY(window->dialogs.errors.empty());
    }

    void documentOverCapacityKeepsThePane()
    {
        // Capacity 100 is less than the sample page, so Create Html reports the error and keeps
        // the pane's text; restoring kTextCapacity lets the page through.
        window->child<OutputPane>("tabellhtm")->setBytes("kept");
        form->setPaneCapacity(100);
        window->child<QPushButton>("Button1")->click();
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, QString("Text exceeds memo capacity."));
        QCOMPARE(paneText(*form), std::string("kept"));
        form->setPaneCapacity(tabvane::kTextCapacity);
        window->child<QPushButton>("Button1")->click();
        QCOMPARE(paneText(*form), startDocument(MainWindow::kSamplePath));
    }

    void errorReportReleasesTheMouse()
    {
        // The grab is taken before the failing open; the recorded error must show no grab in force
        // when it was reported.
        window->child<QPushButton>("Button1")->grabMouse();
        if (QWidget::mouseGrabber() != window->child<QPushButton>("Button1"))
            QSKIP("this platform cannot grab the mouse");
        open(QString::fromStdString(dir->path("none.skv")));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QVERIFY(!window->dialogs.errors[0].mouseGrabbed);
    }

    void tabLeavesThePane()
    {
        // Tab in the pane moves focus on to Button1 instead of inserting a tab: the pane still
        // holds only CR LF.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        window->child<OutputPane>("tabellhtm")->setFocus();
        QTest::keyClick(window->child<OutputPane>("tabellhtm"), Qt::Key_Tab);
        QCOMPARE(paneText(*form), std::string("\r\n"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->child<QPushButton>("Button1")));
    }

    // The Tab key goes through one stop per control, as described: the
    // column selector first in the panel, and only the checked button of
    // each radio group.
    void tabOrderStopsOncePerControl()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // hright is checked so that it is its group's one stop.
        window->child<QRadioButton>("hright")->click();
        window->child<OutputPane>("tabellhtm")->setFocus();
        QStringList stops;
        // 14 presses go round once, from the pane back to the pane.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(stops,
                 (QStringList{"Button1", "currcol", "venster", "knapp", "funtsize", "bold", "italic", "numberButton",
                              "totalBox", "border", "hright", "bcol", "bcolButton", "tabellhtm"}));
        // The selector moves with the arrow keys.
        open(file("three.skv", "a;b;c"));
        QVERIFY(window->dialogs.errors.empty());
        auto* columnSelector = window->child<QScrollBar>("currcol");
        // Three columns; one Right press sets the selector to 2.
        QCOMPARE(columnSelector->maximum(), 3);
        columnSelector->setFocus();
        QTest::keyClick(columnSelector, Qt::Key_Right);
        QCOMPARE(columnSelector->value(), 2);
        // An arrow key moves the check within a group, and the tab stop with it.
        auto* alignLeft = window->child<QRadioButton>("venster");
        alignLeft->setFocus();
        QTest::keyClick(alignLeft, Qt::Key_Right);
        QVERIFY(window->child<QRadioButton>("mitten")->isChecked());
        // venster loses its tab stop once mitten holds the check.
        QVERIFY(!(alignLeft->focusPolicy() & Qt::TabFocus));
    }

    // The window starts centred on the screen and fits it, at a size that
    // shows the whole panel, the status bar, and a pane wider than the panel.
    void windowStartsCentredShowingItsContent()
    {
        // The frame's centre must be within 2 pixels, in Manhattan distance, of the available
        // screen's centre, and the frame must lie wholly on that screen.
        const QRect screen = form->screen()->availableGeometry();
        QVERIFY((form->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        QVERIFY(screen.contains(form->frameGeometry()));
        const QWidget* panel = window->child<QFrame>("Panel1");
        QVERIFY2(QRect(QPoint(0, 0), form->centralWidget()->size()).contains(panel->geometry()), "the panel is cut");
        // Each control visible within the panel must lie wholly inside it.
        for (const QWidget* control : panel->findChildren<QWidget*>()) {
            if (control->isVisibleTo(panel)) {
                QVERIFY2(panel->rect().contains(QRect(control->mapTo(panel, QPoint(0, 0)), control->size())),
                         qPrintable(control->objectName() + " is cut"));
            }
        }
        QVERIFY(form->statusBar()->isVisible());
        QVERIFY(form->rect().contains(form->statusBar()->geometry()));
        QVERIFY(window->pane()->width() > panel->width());
    }

    // No control overlaps another, and each lies inside its group box,
    // clear of the frame and the title.
    void nothingOverlaps()
    {
        // The panel and every group box inside it are checked, each against its own direct
        // children.
        QList<QWidget*> containers{window->child<QFrame>("Panel1")};
        for (QGroupBox* box : window->child<QFrame>("Panel1")->findChildren<QGroupBox*>())
            containers << box;
        for (QWidget* container : containers) {
            QList<QWidget*> children;
            for (QObject* object : container->children()) {
                // Only visible widgets are compared.
                if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->isVisible())
                    children << widget;
            }
            // Each pair is tested once, a against every later b.
            for (int a = 0; a < children.size(); ++a) {
                for (int b = a + 1; b < children.size(); ++b) {
                    QVERIFY2(!children[a]->geometry().intersects(children[b]->geometry()),
                             qPrintable(children[a]->objectName() + " overlaps " + children[b]->objectName()));
                }
                if (auto* box = qobject_cast<QGroupBox*>(container)) {
                    // Inside the frame's line and below the title's text.
                    const QRect inside = box->rect().adjusted(1, box->fontMetrics().height(), -1, -1);
                    QVERIFY2(inside.contains(children[a]->geometry()),
                             qPrintable(children[a]->objectName() + " leaves " + box->objectName()));
                }
            }
        }
    }

    // A page in windows-1252 is typed in as windows-1252: é is the byte E9.
    void eightBitPageKeepsItsCodePage()
    {
        // Both lines carry windows-1252 bytes, so the page declares windows-1252 and the pane
        // works in that code page.
        open(file("latin.txt", "caf\xE9\tna\xEFve\t\xC0 la carte\r\nb\xFChne\tfa\xE7"
                               "ade\tr\xE9sum\xE9\r\n"));
        window->click("Button1");
        QVERIFY(paneText(*form).find("charset=windows-1252") != std::string::npos);
        auto* pane = window->child<OutputPane>("tabellhtm");
        QCOMPARE(pane->codePage(), QString("windows-1252"));
        // The caret goes just after the '>' before caf, so the typed letter starts the cell.
        const auto at = static_cast<int>(paneText(*form).find(">caf"));
        pane->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(at + 1));
        pane->setFocus();
        // A key event whose text is é is sent straight to the pane; the saved file must hold the
        // single byte E9 there and no C3 A9 pair.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
        QCoreApplication::sendEvent(pane, &key);
        const QString target = QString::fromStdString(dir->path("latin.htm"));
        save(target);
        const std::string saved = readFile(target.toStdString());
        QVERIFY(saved.find(">\xE9"
                           "caf\xE9</FONT>") != std::string::npos);
        QCOMPARE(saved.find("\xC3\xA9"), std::string::npos);
        QCOMPARE(saved, paneText(*form));
        // A UTF-8 page stays UTF-8.
        open(file("utf8.txt", "caf\xC3\xA9\r\n"));
        window->click("Button1");
        QVERIFY(pane->isUtf8());
    }

    void exitEndsWithStatusZeroAndNoQuestion()
    {
        // Unsaved pane text must not raise a question on exit.
        window->child<OutputPane>("tabellhtm")->setBytes("unsaved");
        // The trigger is queued with a zero timer so it runs inside the loop that exec starts;
        // exec must then return 0.
        QTimer::singleShot(0, window->action("Exit1"), &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        // The window is hidden, and neither an error nor a file dialog was shown.
        QVERIFY(!form->isVisible());
        QVERIFY(window->dialogs.errors.empty());
        QVERIFY(window->dialogs.fileRequests.empty());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the test slots; the moc include
// is needed because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
