/*
 * Drives the column attributes panel of a shown main window through its own widgets, and checks
 * both what the panel shows and what the conversion state's column table holds. Each test gets a
 * fresh WindowFixture and TempDir from init. openColumns writes a one-line ".skv" file and opens
 * it through the scripted file dialog, and column reads one column back from the table. The scroll
 * bar "currcol" picks the shown column, its range follows the opened file, and the panel title
 * reads "Column: n/m". Edits land only in the shown column, survive moving between columns, and
 * are partly reset when another file opens.
 */
#include "fixture/window_fixture.h"
#include "pane/output_pane.h"
#include "temp_dir.h"
#include "window/column_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using tabvane::ColumnAttributes;

class ColumnPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;
    // Points at the fixture's own form, so it is valid only while window lives.
    MainWindow* form = nullptr;
    std::unique_ptr<TempDir> dir;
    ColumnPanel* panel = nullptr;

    // Opens a ".skv" file whose first line has `columns` cells.
    QString openColumns(int columns, const std::string& name = "t.skv")
    {
        // The line is "c1;c2;…", for example "c1;c2;c3" for 3 columns, ended by CRLF; a count of 1
        // or less gives just "c1".
        std::string line = "c1";
        for (int c = 2; c <= columns; ++c)
            line += ";c" + std::to_string(c);
        const QString path = QString::fromStdString(dir->write(name, line + "\r\n"));
        // The answer is queued before the trigger, because Open asks the scripted dialog for its
        // file.
        window->dialogs.answerFile(path);
        window->action("Open1")->trigger();
        return path;
    }

    // Columns count from 1, as the scroll bar's values do; by the tests' uses the fields run
    // align, face, size, bold, italic.
    ColumnAttributes column(int c) const { return form->conversionState().columns().column(c); }

    // A selection in the size list as the user makes it.
    void chooseSize(int index)
    {
        window->child<QComboBox>("funtsize")->setFocus();
        // The combo box starts one item away and a key press makes the final step, so the change
        // arrives as a keystroke. A selection made only from code writes nothing, as
        // sizeSelectedFromCodeRunsNothing checks. For index 0 it starts at 1 and presses Up; for
        // index 2 it starts at 1 and presses Down.
        window->child<QComboBox>("funtsize")->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(window->child<QComboBox>("funtsize"), index == 0 ? Qt::Key_Up : Qt::Key_Down);
        // Confirms that the key press landed on the wanted item.
        QCOMPARE(window->child<QComboBox>("funtsize")->currentIndex(), index);
    }

    void chooseFace(const QString& family)
    {
        // The scripted font dialog answers with this 12-point font when "knapp" opens it; a
        // 12-point answer sets the size step "0", as a data row of
        // fontChoiceSetsBoldItalicAndSizeStep shows.
        window->dialogs.fontAnswers.push_back(QFont(family, 12));
        window->child<QPushButton>("knapp")->click();
    }

private slots:
    void init()
    {
        // A fresh window for every test, so no column state carries over from one test to the
        // next.
        window = std::make_unique<WindowFixture>();
        form = &window->form;
        form->show();
        // Waits until the window is active, so focus and key clicks reach its widgets.
        QVERIFY(QTest::qWaitForWindowActive(form));
        panel = window->child<ColumnPanel>("cattribs");
        dir = std::make_unique<TempDir>();
    }

    void cleanup()
    {
        // Every test also requires that no error message was collected, so an unexpected error
        // fails the test rather than passing unseen.
        QVERIFY(window->dialogs.errors.empty());
        window.reset();
        form = nullptr;
        dir.reset();
    }

    void startState()
    {
        // Before any file is open, the range is 1 to 1 and column 1 already exists.
        QCOMPARE(panel->title(), QString("Column: 1/1"));
        QCOMPARE(window->child<QScrollBar>("currcol")->minimum(), 1);
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 1);
        QCOMPARE(window->child<QScrollBar>("currcol")->value(), 1);
        QVERIFY(window->child<QRadioButton>("venster")->isChecked());
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("Arial"));
        // No size is selected yet (-1). The seven items run from "+4" at index 0 to "-2" at index
        // 6, so index 4 is "0", the size a column gets on open.
        QCOMPARE(window->child<QComboBox>("funtsize")->currentIndex(), -1);
        QCOMPARE(window->child<QComboBox>("funtsize")->count(), 7);
        QCOMPARE(window->child<QComboBox>("funtsize")->itemText(0), QString("+4"));
        QCOMPARE(window->child<QComboBox>("funtsize")->itemText(6), QString("-2"));
        QVERIFY(!window->child<QCheckBox>("bold")->isChecked() && !window->child<QCheckBox>("italic")->isChecked());
        QCOMPARE(window->child<QGroupBox>("GroupBox2")->title(), QString("Style"));
        QCOMPARE(window->child<QPushButton>("knapp")->text(), QString("Fonts..."));
        // Before any file, column 1 has an empty face and size 0, even though the label shows
        // "Arial".
        QCOMPARE(column(1), (ColumnAttributes{0, "", 0, false, false}));
    }

    void editsBeforeOpenLandInColumnOne()
    {
        // Edits made before a file exists write column 1 at once: "hoger" gives align 2 and
        // chooseSize(2) gives size 2.
        window->child<QRadioButton>("hoger")->click();
        window->child<QCheckBox>("bold")->click();
        chooseSize(2);
        QCOMPARE(column(1), (ColumnAttributes{2, "", 2, true, false}));
        openColumns(2);
        // Opening resets align, face and size to 0, "Arial" and 4, but bold survives.
        QCOMPARE(column(1), (ColumnAttributes{0, "Arial", 4, true, false}));
    }

    void showColumnAndBack()
    {
        openColumns(3);
        window->child<QScrollBar>("currcol")->setValue(2);
        QCOMPARE(panel->title(), QString("Column: 2/3"));
        chooseFace("DejaVu Serif");
        window->child<QRadioButton>("mitten")->click();
        window->child<QCheckBox>("italic")->click();
        // chooseSize(0) replaces the "0" step set by the 12-point font answer with "+4", so the
        // stored size is 0.
        chooseSize(0);
        const ColumnAttributes second{1, "DejaVu Serif", 0, false, true};
        QCOMPARE(column(2), second);

        // Column 3 was never edited, so the panel must refill with its defaults rather than keep
        // showing column 2.
        window->child<QScrollBar>("currcol")->setValue(3);
        QCOMPARE(panel->title(), QString("Column: 3/3"));
        QVERIFY(window->child<QRadioButton>("venster")->isChecked());
        QVERIFY(!window->child<QCheckBox>("italic")->isChecked());
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("Arial"));
        QCOMPARE(window->child<QComboBox>("funtsize")->currentText(), QString("0"));

        // Coming back, every widget is refilled from column 2's stored values.
        window->child<QScrollBar>("currcol")->setValue(2);
        QVERIFY(window->child<QRadioButton>("mitten")->isChecked());
        QVERIFY(window->child<QCheckBox>("italic")->isChecked() && !window->child<QCheckBox>("bold")->isChecked());
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("DejaVu Serif"));
        QCOMPARE(window->child<QComboBox>("funtsize")->currentText(), QString("+4"));
        QCOMPARE(column(2), second);
        QCOMPARE(column(3), (ColumnAttributes{0, "Arial", 4, false, false}));
    }

    void draggingShowsEveryPositionReached()
    {
        openColumns(5);
        QStringList captions;
        // The title is read inside each valueChanged, so the list shows whether the title is
        // already updated when each value arrives.
        connect(window->child<QScrollBar>("currcol"), &QScrollBar::valueChanged, this,
                [&] { captions << panel->title(); });
        // With the slider held down, setSliderPosition still emits valueChanged because QScrollBar
        // tracks by default, so each of 2, 3 and 4 must show up, not only the release position.
        window->child<QScrollBar>("currcol")->setSliderDown(true);
        for (int position = 2; position <= 4; ++position)
            window->child<QScrollBar>("currcol")->setSliderPosition(position);
        window->child<QScrollBar>("currcol")->setSliderDown(false);
        QCOMPARE(captions, (QStringList{"Column: 2/5", "Column: 3/5", "Column: 4/5"}));
    }

    void openThatForcesThePositionDown()
    {
        openColumns(7);
        window->child<QScrollBar>("currcol")->setValue(5);
        // Column 3 is edited and the bar is then left at 5, so the three-column file must pull the
        // value down from 5 to its new maximum, 3.
        window->child<QScrollBar>("currcol")->setValue(3);
        window->child<QRadioButton>("hoger")->click();
        window->child<QScrollBar>("currcol")->setValue(5);
        openColumns(3, "three.skv");
        QCOMPARE(window->child<QScrollBar>("currcol")->value(), 3);
        QCOMPARE(panel->title(), QString("Column: 3/3"));
        // The pulled-down position shows column 3 as it was reset by the new open, not the right
        // alignment set before.
        QCOMPARE(window->child<QComboBox>("funtsize")->currentText(), QString("0"));
        QVERIFY(window->child<QRadioButton>("venster")->isChecked());  // column 3 was reset to left
        QCOMPARE(column(3).align, 0);
    }

    void openThatKeepsThePositionShowsTheResetColumn()
    {
        openColumns(7);
        window->child<QScrollBar>("currcol")->setValue(2);
        chooseFace("DejaVu Sans Mono");
        window->child<QRadioButton>("hoger")->click();
        window->child<QCheckBox>("bold")->click();
        // A second 7-column file keeps position 2, and the panel must refill from column 2's reset
        // values instead of keeping the edits shown before.
        openColumns(7, "other.skv");
        QCOMPARE(window->child<QScrollBar>("currcol")->value(), 2);
        QCOMPARE(panel->title(), QString("Column: 2/7"));
        QCOMPARE(window->child<QComboBox>("funtsize")->currentText(), QString("0"));
        // The panel shows what column 2 now holds: left, Arial, still bold.
        QVERIFY(window->child<QRadioButton>("venster")->isChecked());
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("Arial"));
        QVERIFY(window->child<QCheckBox>("bold")->isChecked());
        QCOMPARE(column(2), (ColumnAttributes{0, "Arial", 4, true, false}));
    }

    void oneColumnFileGivesTheRangeOneToOne()
    {
        openColumns(4);
        window->child<QScrollBar>("currcol")->setValue(4);
        // An empty file still counts as one column, so the range shrinks from 1..4 to 1..1 and the
        // title follows.
        const QString path = QString::fromStdString(dir->write("empty.skv", ""));
        window->dialogs.answerFile(path);
        window->action("Open1")->trigger();
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 1);
        QCOMPARE(panel->title(), QString("Column: 1/1"));
    }

    void checkedRadioButtonRunsNothing()
    {
        openColumns(2);
        // A table that differs from what the panel shows, to see whether a
        // handler writes: no user action makes that, so it is set directly.
        const_cast<tabvane::ColumnTable&>(form->conversionState().columns()).setAlign(1, tabvane::AlignRight);
        // "venster" is already checked, so this click toggles nothing; had a handler written the
        // shown state, align would be back to 0.
        window->child<QRadioButton>("venster")->click();
        QCOMPARE(column(1).align, static_cast<int>(tabvane::AlignRight));
    }

    void sizeSelectedFromCodeRunsNothing()
    {
        openColumns(2);
        // Index 1 is "+3", but the size stays 4 because a selection made from code writes nothing.
        window->child<QComboBox>("funtsize")->setCurrentIndex(1);
        QCOMPARE(column(1).size, 4);
    }

    void fontChoiceOkAndCancel()
    {
        openColumns(2);
        chooseFace("DejaVu Serif");
        QCOMPARE(window->dialogs.fontRequests.size(), std::size_t{1});
        // The first request starts from the dialog's own 8-point font, since no font has been
        // accepted yet.
        QCOMPARE(window->dialogs.fontRequests[0].pointSize(), 8);  // its own font the first time
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("DejaVu Serif"));
        QCOMPARE(column(1).face, std::string("DejaVu Serif"));

        window->child<QScrollBar>("currcol")->setValue(2);
        // std::nullopt answers as Cancel, so column 2 keeps "Arial".
        window->dialogs.fontAnswers.push_back(std::nullopt);  // Cancel
        window->child<QPushButton>("knapp")->click();
        // It opened on the font accepted last, not on column 2's face.
        QCOMPARE(window->dialogs.fontRequests[1].family(), QString("DejaVu Serif"));
        QCOMPARE(window->dialogs.fontRequests[1].pointSize(), 12);
        QCOMPARE(window->child<QLabel>("fontval")->text(), QString("Arial"));
        QCOMPARE(column(2).face, std::string("Arial"));
    }

    // The font dialog's bold, italic and size become the column's, the
    // size as the nearest of the page's size steps.
    void fontChoiceSetsBoldItalicAndSizeStep_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("step");
        // Each point size maps to the nearest step: 24 gives "+3", 13 gives "+1", 12 gives "0" and
        // 7 gives "-2", while 72 and 10 give "+4" and "-1".
        QTest::newRow("bold, 24 pt") << true << false << 24.0 << "+3";
        QTest::newRow("italic, 13 pt") << false << true << 13.0 << "+1";
        QTest::newRow("both, 12 pt") << true << true << 12.0 << "0";
        QTest::newRow("neither, 7 pt") << false << false << 7.0 << "-2";
        QTest::newRow("72 pt") << false << false << 72.0 << "+4";
        QTest::newRow("10 pt") << false << false << 10.0 << "-1";
    }

    void fontChoiceSetsBoldItalicAndSizeStep()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(double, points);
        QFETCH(QString, step);
        openColumns(2);
        window->child<QScrollBar>("currcol")->setValue(2);
        // Bold is switched on before the dialog, so a non-bold answer must turn it off again.
        window->child<QCheckBox>("bold")->click();  // what the dialog says wins
        QFont font("DejaVu Serif");
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        window->dialogs.fontAnswers.push_back(font);
        window->child<QPushButton>("knapp")->click();
        QCOMPARE(column(2).bold, bold);
        QCOMPARE(column(2).italic, italic);
        // sizeChoiceText turns the stored size into the item text, so the table and the combo box
        // are both checked against the same step.
        QCOMPARE(QString::fromLatin1(tabvane::sizeChoiceText(column(2).size).data()), step);
        QCOMPARE(window->child<QCheckBox>("bold")->isChecked(), bold);
        QCOMPARE(window->child<QCheckBox>("italic")->isChecked(), italic);
        QCOMPARE(window->child<QComboBox>("funtsize")->currentText(), step);
        // Only the shown column takes the font; column 1 keeps its open defaults.
        QCOMPARE(column(1), (ColumnAttributes{0, "Arial", 4, false, false}));
    }

    void moreThanFiftyColumns()
    {
        openColumns(60);
        // The range follows the header's 60 cells, with no cap at 50.
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 60);
        window->child<QScrollBar>("currcol")->setValue(60);
        QCOMPARE(panel->title(), QString("Column: 60/60"));
        window->child<QRadioButton>("hoger")->click();
        window->child<QCheckBox>("italic")->click();
        window->child<QScrollBar>("currcol")->setValue(55);
        window->child<QRadioButton>("mitten")->click();
        // "Button1" builds the page into the "tabellhtm" pane; the default size 4 comes out as
        // FONT SIZE "+0".
        window->child<QPushButton>("Button1")->click();
        const std::string document(window->child<OutputPane>("tabellhtm")->bytes());
        // Column 60 is right-aligned and italic, and column 55 centred, both at their own
        // positions past 50.
        QVERIFY(document.find("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><I>c60</I></FONT></TD>") !=
                std::string::npos);
        QVERIFY(document.find("<TD ALIGN=\"CENTER\"><FONT SIZE=\"+0\" FACE=\"Arial\">c55</FONT></TD>") !=
                std::string::npos);
    }

    void fruitExampleThroughThePanel()
    {
        // The header has two cells; in this semicolon form "2,10" stays one cell.
        const QString path = QString::fromStdString(dir->write("fruit.skv", "Name;Price\r\nPear;2,10;new\r\n"));
        window->dialogs.answerFile(path);
        window->action("Open1")->trigger();
        // Bold goes to column 1 before the bar moves; the later alignment and italic go to column
        // 2.
        window->child<QCheckBox>("bold")->click();
        window->child<QScrollBar>("currcol")->setValue(2);
        window->child<QRadioButton>("hoger")->click();
        window->child<QCheckBox>("italic")->click();
        window->child<QLineEdit>("bcol")->setText("FFFFCC");
        window->child<QCheckBox>("border")->click();
        window->child<QPushButton>("Button1")->click();
        std::string expected = kFruitDocument;
        // The expected text carries the 12-character path "C:\fruit.skv", which is swapped for the
        // temp file's path before the byte-for-byte comparison.
        expected.replace(expected.find("C:\\fruit.skv"), 12, path.toStdString());
        QCOMPARE(std::string(window->child<OutputPane>("tabellhtm")->bytes()), expected);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before and cleanup
// after every test.
QTEST_MAIN(ColumnPanelTest)
#include "column_panel_test.moc"
