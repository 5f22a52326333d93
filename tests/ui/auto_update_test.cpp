#include "pane/output_pane.h"
#include "shown_window_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

// View > Update Automatically: the page follows every change of the table
// and its settings, pauses over hand edits, and the status bar says what
// happened.
class AutoUpdateTest : public ShownWindowTest {
    Q_OBJECT

    void openTable() { window->open(QString::fromStdString(dir->write("t.csv", "Name,Amount\r\nAda,12\r\nBo,7\r\n"))); }
    // The updates wait for the event loop: all changes of one turn give one page.
    static void settle() { QCoreApplication::processEvents(); }
    bool shown(const char* name) const { return window->child<QLabel>(QString::fromLatin1(name))->isVisible(); }
    QString status() const { return window->form.statusBar()->currentMessage(); }
    void type(const QString& text)
    {
        window->pane()->setFocus();
        window->pane()->setCursorPosition(0, 0);
        QTest::keyClicks(window->pane(), text);
    }

private slots:
    void onByDefaultAndAPageFollowsTheTable()
    {
        QVERIFY(window->action("UpdateAutomatically1")->isCheckable());
        QVERIFY(window->action("UpdateAutomatically1")->isChecked());
        openTable();
        settle();
        QVERIFY(window->paneText().find("Ada") != std::string::npos);
        // A page made from a table just opened is nothing to lose.
        QVERIFY(!shown("unsavedChanges"));
    }

    // Each kind of setting, changed by the user, makes the page again.
    void everySettingMakesThePageAgain_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("border") << "border"
                                << "BORDER=1";
        QTest::newRow("page alignment") << "hleft"
                                        << "<P ALIGN=LEFT>";
        QTest::newRow("column bold") << "bold"
                                     << "<B>";
        QTest::newRow("modern page") << "ModernPage1"
                                     << "<!DOCTYPE html>";
    }
    void everySettingMakesThePageAgain()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        openTable();
        settle();
        QVERIFY(window->paneText().find(expected.toStdString()) == std::string::npos);
        if (control.endsWith('1'))
            window->action(control)->trigger();
        else
            window->click(control);
        settle();
        QVERIFY2(window->paneText().find(expected.toStdString()) != std::string::npos, window->paneText().c_str());
        QVERIFY(shown("unsavedChanges"));  // the user's change is work to save
    }

    void handEditsPauseUpdatesUntilCreateHtml()
    {
        openTable();
        settle();
        type("<!-- mine -->");
        QVERIFY(shown("updatesPaused"));
        window->click("border");
        settle();
        QVERIFY(window->paneText().starts_with("<!-- mine -->"));
        QVERIFY(window->paneText().find("BORDER=1") == std::string::npos);

        window->action("CreateHtml1")->trigger();
        QVERIFY(!shown("updatesPaused"));
        QVERIFY(window->paneText().find("BORDER=1") != std::string::npos);
        // Create Html over hand edits is undone in one step, and the pause is back.
        window->pane()->undo();
        QVERIFY(window->paneText().starts_with("<!-- mine -->"));
        settle();
        window->click("border");
        settle();
        QVERIFY(window->paneText().starts_with("<!-- mine -->"));
    }

    void offLeavesThePageToCreateHtml()
    {
        window->action("UpdateAutomatically1")->trigger();
        QVERIFY(!window->action("UpdateAutomatically1")->isChecked());
        const std::string blank = window->paneText();
        openTable();
        settle();
        QCOMPARE(window->paneText(), blank);
        window->click("Button1");
        window->click("border");
        settle();
        QVERIFY(window->paneText().find("BORDER=1") == std::string::npos);
        // Switched on again, the page catches up at once.
        window->action("UpdateAutomatically1")->trigger();
        settle();
        QVERIFY(window->paneText().find("BORDER=1") != std::string::npos);
    }

    // Create Html right after a change makes the page the update was due to
    // make: it is not made twice.
    void createHtmlTakesTheUpdateDue()
    {
        openTable();
        QSignalSpy replaced(window->pane(), &OutputPane::documentReplaced);
        window->action("CreateHtml1")->trigger();
        settle();
        settle();
        QCOMPARE(replaced.count(), 1);
    }

    void nothingIsMadeBeforeATable()
    {
        const std::string blank = window->paneText();
        window->click("border");
        settle();
        QCOMPARE(window->paneText(), blank);
    }

    void statusBarSaysWhatHappened()
    {
        openTable();
        QCOMPARE(status(), QString("3 rows \u00d7 2 columns loaded"));
        settle();
        QVERIFY2(QRegularExpression("^Page made in \\d+ ms$").match(status()).hasMatch(), qPrintable(status()));
    }

    void emptyPaneShowsHowToStart()
    {
        auto* hint = window->child<QLabel>("emptyHint");
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QString("Open a table (Ctrl+O) or paste one (Ctrl+Shift+V)"));
        openTable();
        settle();
        QVERIFY(!hint->isVisible());
        // Typed away to nothing, the pane says it again.
        window->pane()->selectAll();
        QTest::keyClick(window->pane(), Qt::Key_Delete);
        settle();
        QVERIFY(window->paneText().empty());
        QVERIFY(hint->isVisible());
    }
};

QTEST_MAIN(AutoUpdateTest)
#include "auto_update_test.moc"
