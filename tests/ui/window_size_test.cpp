#include "fixture/window_fixture.h"
#include "pane/output_pane.h"
#include "preview/preview_pane.h"

#include <QScreen>
#include <QtTest>

#include <memory>

// How large the window can be made, and how it grows for the preview.
class WindowSizeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;

    static void settle() { QCoreApplication::processEvents(); }

private slots:
    void init()
    {
        window = std::make_unique<WindowFixture>();
        window->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window->form));
    }

    void cleanup()
    {
        QVERIFY(window->dialogs.errors.empty());
        window.reset();
    }

    // Made as small as it goes, the window still shows every control of
    // the left panel, whole.
    void smallestWindowShowsTheWholePanel()
    {
        window->form.resize(1, 1);
        settle();
        auto* panel = window->child<QWidget>("Panel1");
        const QRect shown = QRect(QPoint(0, 0), window->form.centralWidget()->size());
        QVERIFY2(shown.contains(panel->geometry()), "the panel is cut");
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(panel))
                continue;
            const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
            QVERIFY2(panel->rect().contains(inPanel), qPrintable(control->objectName() + " is cut"));
        }
        QVERIFY(window->pane()->width() > 0);
    }

    // The preview comes beside the pane: the window widens, within the
    // screen, so the pane keeps its width; without the preview the window
    // has its width back.
    void previewWidensTheWindowAndGivesTheWidthBack()
    {
        const int windowWidth = window->form.width();
        const int paneWidth = window->pane()->width();
        const int screenWidth = window->form.screen()->availableGeometry().width();
        window->action("Preview1")->trigger();
        settle();
        auto* preview = window->child<PreviewPane>("preview");
        QVERIFY(preview->isVisible());
        QVERIFY(window->form.width() > windowWidth);
        QVERIFY(window->form.frameGeometry().width() <= screenWidth);
        QCOMPARE(window->pane()->width(), paneWidth);
        QVERIFY(preview->width() > 0);
        window->action("Preview1")->trigger();
        settle();
        QVERIFY(!preview->isVisible());
        QCOMPARE(window->form.width(), windowWidth);
        QCOMPARE(window->pane()->width(), paneWidth);
        // Again, from a window the user made narrower.
        window->form.resize(windowWidth - 100, window->form.height());
        settle();
        const int narrowPane = window->pane()->width();
        window->action("Preview1")->trigger();
        settle();
        QCOMPARE(window->pane()->width(), narrowPane);
        window->action("Preview1")->trigger();
        settle();
        QCOMPARE(window->form.width(), windowWidth - 100);
    }

    // A window as wide as the screen cannot widen: the pane and the preview
    // share its width instead of leaving the preview a sliver.
    void previewSharesAWindowThatCannotWiden()
    {
        const QRect area = window->form.screen()->availableGeometry();
        window->form.setGeometry(area);
        settle();
        const int paneWidth = window->pane()->width();
        window->action("Preview1")->trigger();
        settle();
        auto* preview = window->child<PreviewPane>("preview");
        QVERIFY(preview->isVisible());
        QVERIFY2(preview->width() >= paneWidth / 3, qPrintable(QString::number(preview->width())));
        QVERIFY(window->pane()->width() >= paneWidth / 3);
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
