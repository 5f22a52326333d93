/*
 * Drives the main window from ShownWindowTest to check the preview pane it holds as a child named
 * "preview". The tests check that the pane starts hidden behind a checkable View action, follows
 * the pane's html after a button click and after typed edits, and cuts big pages. They also check
 * that it shows pages in their stated code page, runs only the sortable page's script, fetches
 * nothing, reports a missing engine and hands a file copy to a browser. The engine answers
 * asynchronously, so results are awaited with QTRY macros, the settled signal or polling loops.
 */
#include "preview/preview_html.h"
#include "preview/preview_pane.h"
#include "shown_window_test.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// Counts ignore case, so "</tr" counts as well as "</TR".
int occurrences(const QString& text, const QString& what)
{
    return static_cast<int>(text.count(what, Qt::CaseInsensitive));
}

// rows(3) gives "r0;x\r\nr1;x\r\nr2;x\r\n": one line per row, with cells split by semicolons, so
// rows(2500) has first cells r0 to r2499.
std::string rows(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "r" + std::to_string(i) + ";x\r\n";
    return text;
}

}  // namespace

class PreviewTest : public ShownWindowTest {
    Q_OBJECT

    PreviewPane* preview() const { return window->child<PreviewPane>("preview"); }

    // The text the browser shows now; empty until it answers.
    QString shownText()
    {
        QString text;
        bool answered = false;
        preview()->view()->page()->toPlainText([&](const QString& shown) {
            text = shown;
            answered = true;
        });
        // toPlainText answers later through its callback. The loop runs the event loop in 20 ms
        // steps for up to 30 s and returns the empty string if no answer came.
        for (QDeadlineTimer deadline(30'000); !answered && !deadline.hasExpired();)
            QTest::qWait(20);
        return text;
    }

    // Writes the bytes into the test's folder and returns the path in the form window->open takes.
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

private slots:
    // The window opens as described; the View menu comes after Process.
    void hiddenAtStartBehindTheViewMenu()
    {
        // The expected list follows the order of the menu bar's actions.
        QVERIFY(!preview()->isVisible());
        QStringList menus;
        for (QAction* menu : window->form.menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Process", "&View", "F&ormat", "&Help"}));
        QVERIFY(window->action("Preview1")->isCheckable());
        QVERIFY(!window->action("Preview1")->isChecked());
        QCOMPARE(window->action("Preview1")->text(), QString("&Preview"));
        QCOMPARE(window->action("OpenInBrowser1")->text(), QString("Open in &Browser"));
    }

    void followsCreateHtmlAndEdits()
    {
        window->action("Preview1")->setChecked(true);
        QVERIFY(preview()->isVisible());
        window->open(file("fruit.skv", "Name;Price\r\nPear;2,10\r\n"));
        window->click("Button1");
        // The html appears only once the click's work is done, hence the QTRY; the browser settles
        // later still, so that is awaited separately.
        QTRY_VERIFY(preview()->page().html.contains("Pear"));  // once Create Html is done
        QTRY_VERIFY(preview()->isSettled());

        // Edits show about 300 ms after the last key, not at each key.
        OutputPane* pane = window->pane();
        // The cursor goes just before "Pear", so typing "Ripe " makes "Ripe Pear". The check right
        // after typing must fail because the preview waits for a pause; 2 s leaves room for the
        // 300 ms delay.
        const auto at = static_cast<int>(window->paneText().find("Pear"));
        pane->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QTest::keyClicks(pane, "Ripe ");
        QVERIFY(!preview()->page().html.contains("Ripe Pear"));
        QTRY_VERIFY_WITH_TIMEOUT(preview()->page().html.contains("Ripe Pear"), 2000);

        window->action("Preview1")->setChecked(false);
        QVERIFY(!preview()->isVisible());
    }

    // A page over the preview's limits shows its first rows and says how
    // many more there are.
    void showsTheFirstRowsOfABigPage()
    {
        // Default limits with only the rows lowered to 2,000, so 2,500 rows leave 500 hidden.
        PreviewLimits limits;
        limits.rows = 2000;
        preview()->setLimits(limits);
        window->action("Preview1")->setChecked(true);
        window->open(file("big.skv", rows(2500)));
        window->click("Button1");
        const PreviewHtml& page = preview()->page();
        QTRY_COMPARE(page.hiddenRows, 500LL);
        // 2,000 row ends remain, with r1999 last and r2000 gone.
        QCOMPARE(occurrences(QString::fromLatin1(page.html), "</TR"), 2000);
        QVERIFY(page.html.contains("r1999"));
        QVERIFY(!page.html.contains("r2000"));
        QVERIFY(page.html.contains("500 more rows are not shown."));
        // A big page can take long to lay out, hence 30 s. An empty unavailable() means the engine
        // reported no problem.
        QTRY_VERIFY_WITH_TIMEOUT(preview()->isSettled(), 30000);
        QVERIFY(preview()->unavailable().isEmpty());
    }

    // The browser shows the page: its text as the code page it states reads.
    void showsTheLoadedPage()
    {
        window->action("Preview1")->setChecked(true);
        QSignalSpy settled(preview(), &PreviewPane::settled);
        // The META tag states the page's code page, and the cell's bytes are in that code page,
        // not UTF-8. The expected text appears only if the browser honours the tag.
        preview()->showPage("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                            "charset=windows-1251\"></HEAD><BODY><TABLE><TR><TD>\xC8\xE2\xE0\xED</TD></TR>"
                            "</TABLE></BODY></HTML>");
        QVERIFY(settled.wait(60'000));
        QVERIFY(preview()->isSettled());
        QString text;
        bool answered = false;
        preview()->view()->page()->toPlainText([&](const QString& shown) {
            text = shown;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 30'000);
        QCOMPARE(text.trimmed(), QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"));  // "Иван"
    }

    // The sortable page's own script runs in the preview; any other page's
    // script does not.
    void runsOnlyTheSortablePagesScript()
    {
        window->action("Preview1")->setChecked(true);
        window->open(file("fruit.skv", "Name;Price\r\nPear;2,10\r\nFig;1,50\r\n"));
        // Three actions make the modern, header and sortable page, whose script is first awaited
        // in the pane's text. The test takes "2 of 2 rows" in the shown text as the sign that the
        // script ran.
        window->action("ModernPage1")->trigger();
        window->action("FirstRowIsHeader1")->trigger();
        window->action("SortableAndSearchable1")->trigger();
        QTRY_VERIFY(window->paneText().find("<script>") != std::string::npos);
        QTRY_VERIFY_WITH_TIMEOUT(shownText().contains("2 of 2 rows"), 60'000);

        // Triggering the action again turns it off, so the script leaves the pane.
        window->action("SortableAndSearchable1")->trigger();
        QTRY_VERIFY(window->paneText().find("<script>") == std::string::npos);
        // The same page, its script pasted in by hand, runs nothing.
        window->pane()->selectAll();
        window->pane()->removeSelectedText();
        QTest::keyClicks(window->pane(), "<p id=p>still</p><script>document.getElementById('p').textContent = "
                                         "'ran'</script>");
        QTRY_VERIFY_WITH_TIMEOUT(preview()->page().html.contains("still"), 5'000);
        QTRY_VERIFY_WITH_TIMEOUT(shownText().trimmed() == QString("still"), 60'000);
    }

    // Nothing the page names is fetched: not from the network (a server
    // here sees no connection), not from disk; the requests are refused.
    void takesNothingFromOutside()
    {
        // A local server on a free port would receive any network fetch, and a red picture on disk
        // would show any file fetch.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const std::string picture = dir->path("red.png");
        QVERIFY(red.save(QString::fromStdString(picture)));
        const QString page = QStringLiteral("<HTML><BODY><IMG SRC=\"http://127.0.0.1:%1/x\" WIDTH=40 HEIGHT=40>"
                                            "<IMG SRC=\"file://%2\" WIDTH=40 HEIGHT=40>"
                                            "<LINK REL=stylesheet HREF=\"http://127.0.0.1:%1/s.css\">x</BODY></HTML>")
                                 .arg(server.serverPort())
                                 .arg(QString::fromStdString(picture));
        window->action("Preview1")->setChecked(true);
        QSignalSpy settled(preview(), &PreviewPane::settled);
        preview()->showPage(page.toStdString());
        QVERIFY(settled.wait(60'000));
        const QUrl network(QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort()));
        // The network picture must be among the refused requests, and the server must then see no
        // connection within 200 ms.
        QTRY_VERIFY_WITH_TIMEOUT(preview()->refusedRequests().contains(network), 30'000);
        QVERIFY(!server.waitForNewConnection(200));
        QVERIFY(!server.hasPendingConnections());
        // Every pixel of the whole pane is checked for pure red, which the 40 by 40 red picture
        // would put there if it were drawn.
        const QImage shot = preview()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                QVERIFY2(shot.pixelColor(x, y) != QColor(Qt::red), "a picture from disk was drawn");
        }
    }

    // Run alone with QTWEBENGINE_PROCESS_PATH naming no program (ctest's
    // preview_engine_missing_test): the window works on and says why.
    void engineMissingIsSaid()
    {
        // Runs only where the engine's process path points into /nonexistent/, as the separate
        // ctest run sets it.
        if (!qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH").startsWith(QStringLiteral("/nonexistent/")))
            QSKIP("needs QTWEBENGINE_PROCESS_PATH=/nonexistent/QtWebEngineProcess");
        window->action("Preview1")->setChecked(true);
        window->open(file("fruit.skv", "Name;Price\r\nPear;2,10\r\n"));
        window->click("Button1");
        QTRY_VERIFY(!preview()->unavailable().isEmpty());
        const QString said = window->child<QLabel>("previewProblem")->text();
        QVERIFY2(said.contains(
                     "The preview cannot start: its browser engine /nonexistent/QtWebEngineProcess is missing."),
                 qPrintable(said));
        // The converted html stays in the pane and the preview counts as settled, so a missing
        // engine leaves nothing waiting.
        QVERIFY(window->paneText().find("Pear") != std::string::npos);
        QVERIFY(preview()->isSettled());
    }

    void openInBrowserHandsOverACopyOfThePane()
    {
        // The click fills the pane. Open in Browser then hands over a .htm file whose bytes equal
        // the pane's text, recorded in the test's dialogs.
        window->click("Button1");
        window->action("OpenInBrowser1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->dialogs.browsed.size(), std::size_t{1});
        const QUrl url = window->dialogs.browsed.front();
        QVERIFY(url.isLocalFile());
        QVERIFY(url.toLocalFile().endsWith(".htm"));
        QCOMPARE(readFile(url.toLocalFile().toStdString()), window->paneText());
        // Destroying the window removes the copy, as the next check shows.
        window.reset();  // the copies go with the program
        QVERIFY(!QFile::exists(url.toLocalFile()));
    }
};

// A full application is made, which the web engine view needs.
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
