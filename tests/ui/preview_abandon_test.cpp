// A layout that runs past the preview's time limit is abandoned: a newer
// page does not wait for it, and neither does closing the preview; it counts
// until its thread has ended.
#include "preview/preview_pane.h"
#include "preview/preview_renderer.h"
#include "preview/preview_worker.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadStorage>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Holds a page that says "hold" until the test lets it go (or a minute has
// passed, so that a failed test cannot hang), as a layout that takes very
// long would.
QSemaphore gate;
std::atomic<int> held{0};  // held layouts that have begun

// Stands for what a thread keeps until it ends, as Qt keeps each thread's
// fonts: let go after the thread's last signal, and not at once.
std::atomic<int> threadsKeeping{0};
std::atomic<bool> lettingGo{false};
struct ThreadKept {
    ThreadKept() { ++threadsKeeping; }
    ThreadKept(const ThreadKept&) = delete;
    ThreadKept& operator=(const ThreadKept&) = delete;
    ~ThreadKept()
    {
        lettingGo = true;
        QThread::msleep(200);
        --threadsKeeping;
    }
};
QThreadStorage<ThreadKept*> kept;

class HeldRenderer : public PreviewRenderer {
public:
    void layOut(const QString& html, int width, quint64 generation) override
    {
        if (!kept.hasLocalData())
            kept.setLocalData(new ThreadKept);
        if (html.contains("hold")) {
            ++held;
            gate.tryAcquire(1, 60'000);
        }
        PreviewRenderer::layOut(html, width, generation);
    }
};

std::unique_ptr<PreviewPane> heldPreview()
{
    auto preview = std::make_unique<PreviewPane>(nullptr, [] { return new HeldRenderer; });
    preview->resize(300, 200);
    // Long enough for any page but the held one to be laid out in time,
    // even on a busy machine.
    preview->setLayoutTimeLimit(2000);
    preview->show();
    return preview;
}

// A held preview whose held page is under way, in its own thread, with no
// time limit to end it; none if the layout does not begin.
std::unique_ptr<PreviewPane> previewLayingOutAHeldPage()
{
    auto preview = heldPreview();
    preview->setLayoutTimeLimit(60'000);
    const int before = held;
    preview->showPage("<P>hold</P>");
    if (!QTest::qWaitFor([before] { return held > before; }))
        return nullptr;
    return preview;
}

}  // namespace

class PreviewAbandonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The first page in a program waits for the fonts to be found; no
        // page under the short time limit below should.
        PreviewPane preview;
        preview.show();
        preview.showPage("<P>fonts</P>");
        QTRY_VERIFY_WITH_TIMEOUT(preview.isSettled(), 30'000);
    }

    void cleanup()
    {
        // Every held layout ends, and its thread with it, before the next
        // test or the program's end.
        gate.release(100);
        QTRY_COMPARE_WITH_TIMEOUT(PreviewWorker::stillRunning(), 0, 30'000);
        while (gate.tryAcquire()) {}
    }

    void aNewerPageDoesNotWaitForALayoutPastItsTime()
    {
        const auto preview = heldPreview();
        preview->showPage("<P>hold</P>");
        QTRY_VERIFY(preview->gaveUp());
        QVERIFY(preview->isSettled());
        QCOMPARE(PreviewWorker::stillRunning(), 1);

        preview->showPage("<P>next page</P>");
        QVERIFY(!preview->gaveUp());
        QTRY_VERIFY(preview->isSettled());
        QVERIFY(!preview->gaveUp());
        QVERIFY(preview->page().html.contains("next page"));
        QCOMPARE(PreviewWorker::stillRunning(), 1);  // the held one is still at it
    }

    void theNewestPageFollowsALayoutThatRanOutOfTime()
    {
        const auto preview = heldPreview();
        preview->showPage("<P>hold</P>");
        preview->showPage("<P>first</P>");  // waits behind the held layout ...
        preview->showPage("<P>second</P>");  // ... and is overtaken
        QTRY_VERIFY(preview->isSettled());
        QVERIFY(!preview->gaveUp());
        QVERIFY(preview->page().html.contains("second"));
        QCOMPARE(PreviewWorker::stillRunning(), 1);
    }

    void hidingLeavesALayoutToItselfAndShowingLaysOutAnew()
    {
        const auto preview = previewLayingOutAHeldPage();
        QVERIFY(preview);
        preview->hide();
        QCOMPARE(PreviewWorker::stillRunning(), 1);
        preview->show();
        preview->showPage("<P>shown again</P>");
        QTRY_VERIFY(preview->isSettled());
        QVERIFY(preview->page().html.contains("shown again"));
    }

    void closingDoesNotWaitForALayout()
    {
        auto preview = previewLayingOutAHeldPage();
        QVERIFY(preview);
        // Should closing wait for the layout, the gate opens after a while
        // and the test sees that it did.
        std::atomic<bool> opened{false};
        std::thread opener([&opened] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            opened = true;
            gate.release();
        });
        preview.reset();
        const bool waited = opened.load();
        opener.join();
        QVERIFY2(!waited, "closing waited for the layout");
    }

    void aLayoutLeftBehindCountsUntilItsThreadHasEnded()
    {
        auto preview = previewLayingOutAHeldPage();
        QVERIFY(preview);
        preview.reset();
        QCOMPARE(PreviewWorker::stillRunning(), 1);
        lettingGo = false;
        gate.release();
        // Past its last signal the thread is still letting its fonts go,
        // which the application must outlive: it still counts.
        const QDeadlineTimer deadline(30'000);
        while (!lettingGo && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(lettingGo);
        QCOMPARE(PreviewWorker::stillRunning(), 1);
        QTRY_COMPARE(PreviewWorker::stillRunning(), 0);
        QCOMPARE(threadsKeeping.load(), 0);
    }
};

QTEST_MAIN(PreviewAbandonTest)
#include "preview_abandon_test.moc"
