// A layout that runs past the preview's time limit is abandoned: a newer
// page does not wait for it, and neither does closing the preview.
#include "preview_pane.h"
#include "preview_renderer.h"
#include "preview_worker.h"

#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Holds a page that says "hold" until the test lets it go, as a layout
// that takes very long would.
QSemaphore gate;
std::atomic<int> held{0};  // held layouts that have begun

class HeldRenderer : public PreviewRenderer {
public:
    void layOut(const QString& html, int width, quint64 generation) override
    {
        if (html.contains("hold")) {
            ++held;
            gate.acquire();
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

}  // namespace

class PreviewAbandonTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Every held layout ends, and its worker with it.
        gate.release(100);
        QTRY_COMPARE_WITH_TIMEOUT(PreviewWorker::stillRunning(), 0, 30'000);
        gate.acquire(gate.available());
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
        const auto preview = heldPreview();
        preview->setLayoutTimeLimit(60'000);
        const int before = held;
        preview->showPage("<P>hold</P>");
        QTRY_VERIFY(held > before);  // the layout is under way, in its own thread
        preview->hide();
        QCOMPARE(PreviewWorker::stillRunning(), 1);
        preview->show();
        preview->showPage("<P>shown again</P>");
        QTRY_VERIFY(preview->isSettled());
        QVERIFY(preview->page().html.contains("shown again"));
    }

    void closingDoesNotWaitForALayout()
    {
        auto preview = heldPreview();
        preview->setLayoutTimeLimit(60'000);
        const int before = held;
        preview->showPage("<P>hold</P>");
        QTRY_VERIFY(held > before);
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
};

QTEST_MAIN(PreviewAbandonTest)
#include "preview_abandon_test.moc"
