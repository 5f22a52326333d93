#include "base/errors.h"
#include "pane/background_page.h"
#include "pane/output_pane.h"
#include "pane/page_lexer.h"
#include "pane/prepared_page.h"
#include "text/input_text.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <string>

// A page written away from the pane (on a worker) and filled into it a
// slice at a time ends where the same page set at once ends: the same
// bytes, code page, wrapping and notes, and the same Undo over hand edits.

namespace {

std::function<void(tabvane::Sink&)> writing(std::string page)
{
    return [page = std::move(page)](tabvane::Sink& sink) {
        sink.append(page);
        sink.finish();
    };
}

PreparedPage prepared(const std::string& page, std::size_t capacity = tabvane::kTextCapacity)
{
    const std::atomic<bool> wanted{false};
    return preparePage(writing(page), capacity, wanted);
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

class PaneFillTest : public QObject {
    Q_OBJECT

private slots:
    void filledAsIfSetAtOnce_data()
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
        QTest::newRow("many slices") << rows(60'000, "Ada Lovelace, 1815");
        QTest::newRow("too many lines to wrap") << rows(static_cast<int>(OutputPane::kWrapLineLimit) + 10, "x");
        QTest::newRow("a line too long to show")
            << "<P>" + std::string(OutputPane::kUnshownLineLength + 1, 'x') + "</P>\r\n<P>after</P>\r\n";
        QTest::newRow("empty") << std::string();
    }
    void filledAsIfSetAtOnce()
    {
        QFETCH(std::string, page);
        OutputPane atOnce;
        atOnce.setBytes(page);
        OutputPane filled;
        QSignalSpy replaced(&filled, &OutputPane::documentReplaced);
        QSignalSpy done(&filled, &OutputPane::filled);
        filled.fillFrom(prepared(page));
        QVERIFY(filled.filling());
        QVERIFY(done.wait(60'000));
        QVERIFY(!filled.filling());
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(shownIn(filled), shownIn(atOnce));
        QCOMPARE(std::string(filled.bytes()), page);
    }

    // Until the new page is all in, the page on show stays, to read and to
    // edit; finishing at once, or cancelling, needs no event loop.
    void thePageOnShowStaysUntilTheNewOneIsIn()
    {
        OutputPane pane;
        pane.setBytes("old page");
        const std::string page = rows(1'000'000);
        pane.fillFrom(prepared(page));
        QCoreApplication::processEvents();
        QVERIFY(pane.filling());
        QCOMPARE(std::string(pane.bytes()), std::string("old page"));
        pane.finishFill();
        QVERIFY(!pane.filling());
        QCOMPARE(std::string(pane.bytes()), page);

        QSignalSpy done(&pane, &OutputPane::filled);
        pane.fillFrom(prepared("newer"));
        pane.cancelFill();
        QVERIFY(!pane.filling());
        QTest::qWait(50);
        QCOMPARE(done.count(), 0);
        QCOMPARE(std::string(pane.bytes()), page);
        // A page set at once takes the place of one being filled in.
        pane.fillFrom(prepared("newer"));
        pane.setBytes("set");
        QVERIFY(!pane.filling());
        QCOMPARE(std::string(pane.bytes()), std::string("set"));
    }

    void handEditsComeBackWithOneUndo()
    {
        OutputPane pane;
        pane.setBytes("<P>page</P>\r\n");
        pane.setFocus();
        pane.setCursorPosition(0, 0);
        QTest::keyClicks(&pane, "mine");
        pane.fillFrom(prepared("new page"));
        pane.finishFill();
        QCOMPARE(std::string(pane.bytes()), std::string("new page"));
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(std::string(pane.bytes()), std::string("mine<P>page</P>\r\n"));
        // Typed into a filled page, and undone, as in any page.
        pane.fillFrom(prepared("x"));
        pane.finishFill();
        QTest::keyClicks(&pane, "ab");
        pane.undo();
        QVERIFY(std::string(pane.bytes()).size() < 3);
    }

    // Written on a worker: the page, or why there is none.
    void aPageFromTheWorker()
    {
        BackgroundPage worker;
        QSignalSpy ready(&worker, &BackgroundPage::ready);
        worker.start(writing(rows(5)), tabvane::kTextCapacity);
        QVERIFY(worker.running());
        QVERIFY(ready.wait(30'000));
        const PreparedPage page = worker.take();
        QVERIFY(!worker.running());
        QCOMPARE(page.text, rows(5));
        QCOMPARE(page.lines.count, std::size_t{8});

        worker.start(writing(rows(5)), 20);
        QVERIFY(ready.wait(30'000));
        QVERIFY_THROWS_EXCEPTION(tabvane::CapacityError, worker.take());

        // A page started over another: only the last one is ready.
        ready.clear();
        worker.start(writing("first"), tabvane::kTextCapacity);
        worker.start(writing("second"), tabvane::kTextCapacity);
        QVERIFY(ready.wait(30'000));
        QCOMPARE(worker.take().text, std::string("second"));
        QTest::qWait(50);
        QCOMPARE(ready.count(), 1);

        // take() waits for a page not ready yet; a cancelled one never comes.
        worker.start(writing("waited"), tabvane::kTextCapacity);
        QCOMPARE(worker.take().text, std::string("waited"));
        ready.clear();
        worker.start(writing(rows(100'000)), tabvane::kTextCapacity);
        worker.cancel();
        QVERIFY(!worker.running());
        QTest::qWait(100);
        QCOMPARE(ready.count(), 0);
    }

    void preparingStopsOnceNoLongerWanted()
    {
        const std::atomic<bool> cancelled{true};
        QVERIFY_THROWS_EXCEPTION(PreparationCancelled, preparePage(writing("page"), tabvane::kTextCapacity, cancelled));
    }
};

QTEST_MAIN(PaneFillTest)
#include "pane_fill_test.moc"
