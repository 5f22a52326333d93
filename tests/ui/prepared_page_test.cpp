#include "base/errors.h"
#include "pane/background_page.h"
#include "pane/output_pane.h"
#include "pane/page_lexer.h"
#include "pane/prepared_page.h"
#include "text/input_text.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <future>
#include <string>

// A page written away from the pane (on a worker, into a document of the
// pane's) and then shown ends where the same page set at once ends: the
// same bytes, code page, wrapping and notes, and the same Undo over hand
// edits.

namespace {

std::function<void(tabvane::Sink&)> writing(std::string page)
{
    return [page = std::move(page)](tabvane::Sink& sink) {
        sink.append(page);
        sink.finish();
    };
}

// Prepared on a thread of its own, as the window's worker does.
PreparedPage prepared(OutputPane& pane, const std::string& page)
{
    return std::async(std::launch::async,
                      [loader = pane.newDocument(), &page]() mutable {
                          const std::atomic<bool> wanted{false};
                          return preparePage(writing(page), tabvane::kTextCapacity, wanted, std::move(loader));
                      })
        .get();
}

std::string rows(int count, const std::string& cell = "Ada")
{
    std::string text = "<TABLE>\r\n";
    for (int i = 0; i < count; ++i)
        text += "<TR><TD>" + cell + "</TD></TR>\r\n";
    return text + "</TABLE>\r\n";
}

// What a pane shows of the page it holds.
struct Shown {
    std::string bytes;
    QString codePage;
    bool utf8;
    QsciScintilla::WrapMode wrap;
    long notedLine;  // the first line with a note under it, or -1
    bool modified;

    bool operator==(const Shown&) const = default;
};

Shown shownIn(const OutputPane& pane)
{
    long noted = -1;
    for (long line = 0; noted < 0 && line < pane.lines(); ++line)
        if (pane.SendScintilla(QsciScintilla::SCI_ANNOTATIONGETLINES, static_cast<unsigned long>(line)) > 0)
            noted = line;
    return {std::string(pane.bytes()), pane.codePage(), pane.isUtf8(), pane.wrapMode(), noted, pane.isModified()};
}

}  // namespace

class PreparedPageTest : public QObject {
    Q_OBJECT

private slots:
    void shownAsIfSetAtOnce_data()
    {
        QTest::addColumn<std::string>("page");
        QTest::newRow("ASCII") << rows(3);
        QTest::newRow("UTF-8") << rows(3, "caf\xC3\xA9 \xE2\x82\xAC");
        QTest::newRow("stated code page")
            << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\r\n" +
                   rows(2, "\xCF\xF0\xE8");
        QTest::newRow("8-bit, the code page guessed") << rows(2, "caf\xE9");
        QTest::newRow("stated multi-byte, held as bytes")
            << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=shift_jis\">\r\n" + rows(2, "\x93\xfa");
        QTest::newRow("many lines") << rows(60'000, "Ada Lovelace, 1815");
        QTest::newRow("too many lines to wrap") << rows(static_cast<int>(OutputPane::kWrapLineLimit) + 10, "x");
        QTest::newRow("a line too long to show")
            << "<P>" + std::string(OutputPane::kUnshownLineLength + 1, 'x') + "</P>\r\n<P>after</P>\r\n";
        QTest::newRow("empty") << std::string();
    }
    void shownAsIfSetAtOnce()
    {
        QFETCH(std::string, page);
        OutputPane atOnce;
        atOnce.setBytes(page);
        OutputPane shown;
        shown.setBytes("old page");
        PreparedPage ready = prepared(shown, page);
        QCOMPARE(std::string(shown.bytes()), std::string("old page"));  // until shown
        QSignalSpy replaced(&shown, &OutputPane::documentReplaced);
        shown.showPrepared(std::move(ready));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(shownIn(shown), shownIn(atOnce));
        QCOMPARE(std::string(shown.bytes()), page);
        // Typed into, and undone, as any page.
        shown.setFocus();
        shown.setCursorPosition(0, 0);
        QTest::keyClicks(&shown, "ab");
        QCOMPARE(std::string(shown.bytes()), "ab" + page);
        shown.undo();
        QCOMPARE(std::string(shown.bytes()), page);
    }

    void handEditsComeBackWithOneUndo()
    {
        OutputPane pane;
        pane.setBytes("<P>page</P>\r\n");
        pane.setFocus();
        pane.setCursorPosition(0, 0);
        QTest::keyClicks(&pane, "mine");
        pane.showPrepared(prepared(pane, "new page"));
        QCOMPARE(std::string(pane.bytes()), std::string("new page"));
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(std::string(pane.bytes()), std::string("mine<P>page</P>\r\n"));
        // And a page set at once over a prepared one.
        pane.showPrepared(prepared(pane, "prepared"));
        pane.setBytes("set");
        QCOMPARE(std::string(pane.bytes()), std::string("set"));
    }

    // A document prepared and never shown goes with its page.
    void aPageNeverShownIsDropped()
    {
        OutputPane pane;
        {
            const PreparedPage unwanted = prepared(pane, rows(1000));
        }
        const DocumentLoader unused = pane.newDocument();
        QCOMPARE(std::string(pane.bytes()), std::string("\r\n"));
    }

    // Written on a worker: the page, or why there is none.
    void aPageFromTheWorker()
    {
        OutputPane pane;
        BackgroundPage worker;
        QSignalSpy ready(&worker, &BackgroundPage::ready);
        worker.start(writing(rows(5)), tabvane::kTextCapacity, pane.newDocument());
        QVERIFY(worker.running());
        QVERIFY(ready.wait(30'000));
        PreparedPage page = worker.take();
        QVERIFY(!worker.running());
        QCOMPARE(page.size, rows(5).size());
        pane.showPrepared(std::move(page));
        QCOMPARE(std::string(pane.bytes()), rows(5));
        QCOMPARE(page.lines.count, std::size_t{8});

        worker.start(writing(rows(5)), 20, pane.newDocument());
        QVERIFY(ready.wait(30'000));
        QVERIFY_THROWS_EXCEPTION(tabvane::CapacityError, worker.take());

        // A page started over another: only the last one is ready.
        ready.clear();
        worker.start(writing("first"), tabvane::kTextCapacity, pane.newDocument());
        worker.start(writing("second"), tabvane::kTextCapacity, pane.newDocument());
        QVERIFY(ready.wait(30'000));
        QCOMPARE(worker.take().size, std::size_t{6});
        QTest::qWait(50);
        QCOMPARE(ready.count(), 1);

        // take() waits for a page not ready yet; a cancelled one never comes.
        worker.start(writing("waited"), tabvane::kTextCapacity, pane.newDocument());
        QCOMPARE(worker.take().size, std::size_t{6});
        ready.clear();
        worker.start(writing(rows(100'000)), tabvane::kTextCapacity, pane.newDocument());
        worker.cancel();
        QVERIFY(!worker.running());
        QTest::qWait(100);
        QCOMPARE(ready.count(), 0);
    }

    void preparingStopsOnceNoLongerWanted()
    {
        OutputPane pane;
        const std::atomic<bool> cancelled{true};
        QVERIFY_THROWS_EXCEPTION(PreparationCancelled,
                                 preparePage(writing("page"), tabvane::kTextCapacity, cancelled, pane.newDocument()));
    }
};

QTEST_MAIN(PreparedPageTest)
#include "prepared_page_test.moc"
