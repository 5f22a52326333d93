#include "shown_window_test.h"

#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include <string>

// A large table's page is made again in the background as its settings
// change: the page on show stays (and keys are answered) until the new one
// is in, hand edits drop an update under way, and a command that reads the
// page (Save) gets the page of the settings as they are.
class BackgroundUpdateTest : public ShownWindowTest {
    Q_OBJECT

    // Past the size the window makes in the background, and a page that
    // takes the pane many turns of the event loop to take in.
    void openLargeTable()
    {
        std::string table = "Name;Born;Field;Place;Note\r\n";
        for (int i = 0; table.size() < 4 * MainWindow::kBackgroundFrom; ++i)
            table += "Ada Lovelace;1815;Mathematics;London;row " + std::to_string(i) + "\r\n";
        window->open(QString::fromStdString(dir->write("large.skv", table)));
    }
    void waitForThePage() { QTRY_VERIFY_WITH_TIMEOUT(status().startsWith("Page made in"), 120'000); }
    // One turn of the event loop: a change starts its update.
    static void turn() { QCoreApplication::processEvents(); }
    QString status() const { return window->form.statusBar()->currentMessage(); }
    bool shown(const char* name) const { return window->child<QLabel>(QString::fromLatin1(name))->isVisible(); }
    std::string saved()
    {
        const std::string path = dir->path("saved.htm");
        window->save(QString::fromStdString(path));
        return readFile(path);
    }

private slots:
    void aLargeTablesPageIsMadeInTheBackground()
    {
        openLargeTable();
        turn();
        QCOMPARE(status(), QString("Updating the page\u2026"));
        QVERIFY(window->child<QLabel>("emptyHint")->isVisible());
        waitForThePage();
        QVERIFY(!shown("unsavedChanges"));  // nothing changed since the table came
        // The page Create Html makes of the same settings.
        const std::string made = window->paneText();
        QVERIFY(made.find("row 1000;") == std::string::npos && made.find(">row 1000<") != std::string::npos);
        window->action("CreateHtml1")->trigger();
        QVERIFY(window->paneText() == made);

        window->click("border");
        turn();
        QCOMPARE(status(), QString("Updating the page\u2026"));
        QVERIFY(window->paneText().find("BORDER=1") == std::string::npos);
        waitForThePage();
        QVERIFY(window->paneText().find("BORDER=1") != std::string::npos);
        QVERIFY(shown("unsavedChanges"));
    }

    void saveTakesTheUpdateUnderWay()
    {
        openLargeTable();
        waitForThePage();
        window->click("border");
        turn();
        window->click("hleft");
        turn();
        QCOMPARE(status(), QString("Updating the page\u2026"));
        const std::string page = saved();
        QVERIFY(page.find("BORDER=1") != std::string::npos);
        QVERIFY(page.find("<P ALIGN=LEFT>") != std::string::npos);
        QVERIFY(window->paneText() == page);
        QVERIFY(!shown("unsavedChanges"));
    }

    void handEditsDropTheUpdateUnderWay()
    {
        openLargeTable();
        waitForThePage();
        window->click("border");
        turn();
        QCOMPARE(status(), QString("Updating the page\u2026"));
        window->pane()->setFocus();
        window->pane()->setCursorPosition(0, 0);
        QTest::keyClicks(window->pane(), "<!-- mine -->");
        QVERIFY(shown("updatesPaused"));
        QVERIFY(status() != QString("Updating the page\u2026"));
        const std::string page = saved();
        QVERIFY(page.starts_with("<!-- mine -->"));
        QVERIFY(page.find("BORDER=1") == std::string::npos);
    }

    void switchedOffTheUpdateUnderWayIsDropped()
    {
        openLargeTable();
        waitForThePage();
        window->click("border");
        turn();
        window->action("UpdateAutomatically1")->trigger();
        QVERIFY(saved().find("BORDER=1") == std::string::npos);
    }

    // A page too large for the pane: said as Create Html says it, and the
    // pane keeps what it had.
    void aFailedUpdateSaysWhyAndKeepsThePage()
    {
        window->form.setBackgroundFrom(0);
        window->form.setPaneCapacity(200);
        const std::string blank = window->paneText();
        window->open(QString::fromStdString(dir->write("t.csv", "Name,Amount\r\nAda,12\r\nBo,7\r\n")));
        QTRY_COMPARE_WITH_TIMEOUT(window->dialogs.errors.size(), std::size_t{1}, 30'000);
        QVERIFY(status() != QString("Updating the page\u2026"));
        QCOMPARE(window->paneText(), blank);
        window->action("CreateHtml1")->trigger();
        QCOMPARE(window->dialogs.errors.size(), std::size_t{2});
        QCOMPARE(window->dialogs.errors[0].text, window->dialogs.errors[1].text);
        // Once it fits, the next change makes it.
        window->form.setPaneCapacity(1 << 20);
        window->click("border");
        QTRY_VERIFY_WITH_TIMEOUT(window->paneText().find("BORDER=1") != std::string::npos, 30'000);
    }
};

QTEST_MAIN(BackgroundUpdateTest)
#include "background_update_test.moc"
