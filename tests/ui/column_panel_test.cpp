#include "column_panel.h"
#include "output_pane.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"
#include "tform1.h"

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

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TempDir> dir;
    ColumnPanel* panel = nullptr;

    // Opens a ".skv" file whose first line has `columns` cells.
    QString openColumns(int columns, const std::string& name = "t.skv")
    {
        std::string line = "c1";
        for (int c = 2; c <= columns; ++c)
            line += ";c" + std::to_string(c);
        const QString path = QString::fromStdString(dir->write(name, line + "\r\n"));
        dialogs->answerFile(path);
        form->Open1->trigger();
        return path;
    }

    ColumnAttributes column(int c) const { return form->conversion.columns.column(c); }

    // A selection in the size list as the user makes it.
    void chooseSize(int index)
    {
        panel->funtsize->setFocus();
        panel->funtsize->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(panel->funtsize, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(panel->funtsize->currentIndex(), index);
    }

    void chooseFace(const QString& family)
    {
        dialogs->fontAnswers.push_back(QFont(family, 12));
        panel->knapp->click();
    }

private slots:
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        form = std::make_unique<TForm1>(*dialogs);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        panel = form->cattribs;
        dir = std::make_unique<TempDir>();
    }

    void cleanup()
    {
        QVERIFY(dialogs->errors.empty());
        form.reset();
        dir.reset();
    }

    void startState()
    {
        QCOMPARE(panel->title(), QString("Column: 1/1"));
        QCOMPARE(panel->currcol->minimum(), 1);
        QCOMPARE(panel->currcol->maximum(), 1);
        QCOMPARE(panel->currcol->value(), 1);
        QVERIFY(panel->venster->isChecked());
        QCOMPARE(panel->fontval->text(), QString("Arial"));
        QCOMPARE(panel->funtsize->currentIndex(), -1);
        QCOMPARE(panel->funtsize->count(), 7);
        QCOMPARE(panel->funtsize->itemText(0), QString("+4"));
        QCOMPARE(panel->funtsize->itemText(6), QString("-2"));
        QVERIFY(!panel->bold->isChecked() && !panel->italic->isChecked());
        QCOMPARE(panel->GroupBox2->title(), QString("Style"));
        QCOMPARE(panel->knapp->text(), QString("Fonts..."));
        QCOMPARE(column(1), (ColumnAttributes{0, "", 0, false, false}));
    }

    void editsBeforeOpenLandInColumnOne()
    {
        panel->hoger->click();
        panel->bold->click();
        chooseSize(2);
        QCOMPARE(column(1), (ColumnAttributes{2, "", 2, true, false}));
        openColumns(2);
        QCOMPARE(column(1), (ColumnAttributes{0, "Arial", 4, true, false}));
    }

    void showColumnAndBack()
    {
        openColumns(3);
        panel->currcol->setValue(2);
        QCOMPARE(panel->title(), QString("Column: 2/3"));
        panel->mitten->click();
        panel->italic->click();
        chooseSize(0);
        chooseFace("DejaVu Serif");
        const ColumnAttributes second{1, "DejaVu Serif", 0, false, true};
        QCOMPARE(column(2), second);

        panel->currcol->setValue(3);
        QCOMPARE(panel->title(), QString("Column: 3/3"));
        QVERIFY(panel->venster->isChecked());
        QVERIFY(!panel->italic->isChecked());
        QCOMPARE(panel->fontval->text(), QString("Arial"));
        QCOMPARE(panel->funtsize->currentText(), QString("0"));

        panel->currcol->setValue(2);
        QVERIFY(panel->mitten->isChecked());
        QVERIFY(panel->italic->isChecked() && !panel->bold->isChecked());
        QCOMPARE(panel->fontval->text(), QString("DejaVu Serif"));
        QCOMPARE(panel->funtsize->currentText(), QString("+4"));
        QCOMPARE(column(2), second);
        QCOMPARE(column(3), (ColumnAttributes{0, "Arial", 4, false, false}));
    }

    void draggingShowsEveryPositionReached()
    {
        openColumns(5);
        QStringList captions;
        connect(panel->currcol, &QScrollBar::valueChanged, this, [&] { captions << panel->title(); });
        panel->currcol->setSliderDown(true);
        for (int position = 2; position <= 4; ++position)
            panel->currcol->setSliderPosition(position);
        panel->currcol->setSliderDown(false);
        QCOMPARE(captions, (QStringList{"Column: 2/5", "Column: 3/5", "Column: 4/5"}));
    }

    void openThatForcesThePositionDown()
    {
        openColumns(7);
        panel->currcol->setValue(5);
        panel->currcol->setValue(3);
        panel->hoger->click();
        panel->currcol->setValue(5);
        openColumns(3, "three.skv");
        QCOMPARE(panel->currcol->value(), 3);
        QCOMPARE(panel->title(), QString("Column: 3/3"));
        QCOMPARE(panel->funtsize->currentText(), QString("0"));
        QVERIFY(panel->venster->isChecked());  // column 3 was reset to left
        QCOMPARE(column(3).align, 0);
    }

    void openThatKeepsThePositionShowsTheResetColumn()
    {
        openColumns(7);
        panel->currcol->setValue(2);
        panel->hoger->click();
        panel->bold->click();
        chooseFace("DejaVu Sans Mono");
        openColumns(7, "other.skv");
        QCOMPARE(panel->currcol->value(), 2);
        QCOMPARE(panel->title(), QString("Column: 2/7"));
        QCOMPARE(panel->funtsize->currentText(), QString("0"));
        // The panel shows what column 2 now holds: left, Arial, still bold.
        QVERIFY(panel->venster->isChecked());
        QCOMPARE(panel->fontval->text(), QString("Arial"));
        QVERIFY(panel->bold->isChecked());
        QCOMPARE(column(2), (ColumnAttributes{0, "Arial", 4, true, false}));
    }

    void oneColumnFileGivesTheRangeOneToOne()
    {
        openColumns(4);
        panel->currcol->setValue(4);
        const QString path = QString::fromStdString(dir->write("empty.skv", ""));
        dialogs->answerFile(path);
        form->Open1->trigger();
        QCOMPARE(panel->currcol->maximum(), 1);
        QCOMPARE(panel->title(), QString("Column: 1/1"));
    }

    void checkedRadioButtonRunsNothing()
    {
        openColumns(2);
        form->conversion.columns.setAlign(1, tabvane::AlignRight);  // the panel still shows Left
        panel->venster->click();
        QCOMPARE(column(1).align, static_cast<int>(tabvane::AlignRight));
    }

    void sizeSelectedFromCodeRunsNothing()
    {
        openColumns(2);
        panel->funtsize->setCurrentIndex(1);
        QCOMPARE(column(1).size, 4);
    }

    void fontChoiceOkAndCancel()
    {
        openColumns(2);
        chooseFace("DejaVu Serif");
        QCOMPARE(dialogs->fontRequests.size(), std::size_t{1});
        QCOMPARE(dialogs->fontRequests[0].pointSize(), 8);  // its own font the first time
        QCOMPARE(panel->fontval->text(), QString("DejaVu Serif"));
        QCOMPARE(column(1).face, std::string("DejaVu Serif"));

        panel->currcol->setValue(2);
        dialogs->fontAnswers.push_back(std::nullopt);  // Cancel
        panel->knapp->click();
        // It opened on the font accepted last, not on column 2's face.
        QCOMPARE(dialogs->fontRequests[1].family(), QString("DejaVu Serif"));
        QCOMPARE(dialogs->fontRequests[1].pointSize(), 12);
        QCOMPARE(panel->fontval->text(), QString("Arial"));
        QCOMPARE(column(2).face, std::string("Arial"));
    }

    void moreThanFiftyColumns()
    {
        openColumns(60);
        QCOMPARE(panel->currcol->maximum(), 60);
        panel->currcol->setValue(60);
        QCOMPARE(panel->title(), QString("Column: 60/60"));
        panel->hoger->click();
        panel->italic->click();
        panel->currcol->setValue(55);
        panel->mitten->click();
        form->Button1->click();
        const std::string document(form->tabellhtm->bytes());
        QVERIFY(document.find("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><I>c60</I></FONT></TD>") != std::string::npos);
        QVERIFY(document.find("<TD ALIGN=\"CENTER\"><FONT SIZE=\"+0\" FACE=\"Arial\">c55</FONT></TD>") != std::string::npos);
    }

    void fruitExampleThroughThePanel()
    {
        const QString path = QString::fromStdString(dir->write("fruit.skv", "Name;Price\r\nPear;2,10;new\r\n"));
        dialogs->answerFile(path);
        form->Open1->trigger();
        panel->bold->click();
        panel->currcol->setValue(2);
        panel->hoger->click();
        panel->italic->click();
        form->bcol->setText("FFFFCC");
        form->border->click();
        form->Button1->click();
        std::string expected = kFruitDocument;
        expected.replace(expected.find("C:\\fruit.skv"), 12, path.toStdString());
        QCOMPARE(std::string(form->tabellhtm->bytes()), expected);
    }
};

QTEST_MAIN(ColumnPanelTest)
#include "column_panel_test.moc"
