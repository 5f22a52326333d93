// Runs the real main window without a person: opens a table, creates the
// HTML, saves it and takes screenshots, answering the dialogs itself.
// Used by the window benchmark and for screenshots.
//
//   window_driver [--open FILE] [--fruit-look] [--create] [--save FILE]
//                 [--key ctrl+end|pagedown|pageup|down|type]... [--screenshot PNG]
//                 [--about PNG] [--plain-text-pane] [--html-lexer] [--stay]
//                 [--page HTML] [--preview] [--size WxH] [--update] [--updates-at-once]
//
// --update changes a setting (Border) with the page on show and reports how
// long the page made again took to reach the pane, and the slowest answer
// to the arrow keys sent to the pane meanwhile. --updates-at-once makes
// every update at once, as for a small table, to compare with the
// background.
//
// --create with the preview shown also waits for the preview: it reports
// when the engine has the page loaded and when it has drawn it, and the
// slowest answer to the arrow keys sent to the pane meanwhile.
//
// --key sends that key to the output pane and reports how long the window
// took to answer it (key handled and the pane repainted). --stay keeps the
// event loop running at the end, so that a monitor can see when the window
// is idle again; "ready" on standard error says the steps are done.
#include "fixture/window_fixture.h"
#include "page/html_writer.h"
#include "pane/output_pane.h"
#include "preview/preview_pane.h"

#include <Qsci/qscilexerhtml.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void step(const char* name, QElapsedTimer& timer)
{
    std::fprintf(stderr, "%-14s %7.3f s\n", name, timer.restart() / 1000.0);
}

// The time from posting a key to the pane until the pane has handled it and
// painted the result.
double answerTime(QWidget* pane, const QString& key)
{
    QElapsedTimer timer;
    timer.start();
    if (key == "ctrl+end") {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier));
    } else if (key == "pagedown") {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
    } else if (key == "pageup") {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier));
    } else if (key == "down") {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    } else if (key == "up") {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
    } else {
        QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    }
    // Posted events reach one receiver in order: when this one runs, the key
    // has been handled.
    bool answered = false;
    QMetaObject::invokeMethod(
        pane,
        [pane, &answered] {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
                area->viewport()->repaint();
            answered = true;
        },
        Qt::QueuedConnection);
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return timer.elapsed() / 1000.0;
}

// What keys sent meanwhile met: how many were sent, the slowest answer,
// and the longest the event loop was held at a time (a key pressed then
// waits that long, though none was sent just then).
struct KeysMet {
    int keys = 0;
    double slowest = 0;
    double held = 0;

    void report() const
    {
        std::fprintf(stderr,
                     "  %d arrow keys meanwhile, the slowest answered in %.3f s; the event loop held up to %.3f s\n",
                     keys, slowest, held);
    }
};

// Sends arrow keys to the pane every 100 ms until `done` holds.
template <class Done>
KeysMet keysUntil(WindowFixture& window, Done done)
{
    KeysMet met;
    QElapsedTimer wait;
    wait.start();
    while (!done() && wait.elapsed() < 300'000) {
        met.slowest = std::max(met.slowest, answerTime(window.pane(), met.keys % 2 == 0 ? "down" : "up"));
        ++met.keys;
        QElapsedTimer between;
        between.start();
        while (!done() && between.elapsed() < 100) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            met.held = std::max(met.held, turn.elapsed() / 1000.0);
        }
    }
    return met;
}

// Waits for the page made by Create Html to reach the preview and be drawn,
// moving the pane's caret meanwhile to see that keys are still answered.
void waitForPreview(WindowFixture& window, QElapsedTimer& timer)
{
    auto* preview = window.child<PreviewPane>("preview");
    bool sent = false;
    const QMetaObject::Connection watch = QObject::connect(preview, &PreviewPane::loading, [&sent] { sent = true; });
    const KeysMet met = keysUntil(window, [&] { return sent && preview->isSettled(); });
    QObject::disconnect(watch);
    QElapsedTimer wait;
    wait.start();
    step("preview loaded", timer);
    met.report();
    if (preview->view() == nullptr)
        return;
    // Two animation frames after the load: the first frame of the page has
    // been drawn. The window's own world, so that it runs without the page's
    // scripts.
    preview->view()->page()->runJavaScript(
        QStringLiteral("window.tabvaneDrawn = false;"
                       "requestAnimationFrame(() => requestAnimationFrame(() => { window.tabvaneDrawn = true; }));"),
        QWebEngineScript::ApplicationWorld);
    bool drawn = false;
    while (!drawn && wait.elapsed() < 120'000) {
        bool answered = false;
        preview->view()->page()->runJavaScript(QStringLiteral("window.tabvaneDrawn"),
                                               QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
                                                   drawn = value.toBool();
                                                   answered = true;
                                               });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    step("preview drawn", timer);
    // Chromium paints a long page while it is still reading it: when the
    // first of it showed, from the moment the engine was asked for the page.
    bool answered = false;
    preview->view()->page()->runJavaScript(
        QStringLiteral("(performance.getEntriesByName('first-contentful-paint')[0] || {startTime: -1}).startTime"),
        QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            std::fprintf(stderr, "  its first part drawn %.3f s after the page went to the engine\n",
                         value.toDouble() / 1000.0);
            answered = true;
        });
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A setting changed with the page on show, until the page made again is in
// the pane.
void updateOnce(WindowFixture& window, QElapsedTimer& timer)
{
    int replaced = 0;
    const QMetaObject::Connection watch =
        QObject::connect(window.pane(), &OutputPane::documentReplaced, [&replaced] { ++replaced; });
    // The page of the table just opened first.
    QElapsedTimer wait;
    wait.start();
    while (replaced == 0 && wait.elapsed() < 300'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
    replaced = 0;
    timer.restart();
    window.click("border");
    const KeysMet met = keysUntil(window, [&replaced] { return replaced > 0; });
    QObject::disconnect(watch);
    step("update", timer);
    met.report();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabvane"));
    WindowFixture window;
    MainWindow& form = window.form;
    form.show();
    settle();

    QElapsedTimer timer;
    timer.start();
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (arg == "--open") {
            window.open(value);
            step("open", timer);
            ++i;
        } else if (arg == "--fruit-look") {
            window.click("bold");
            window.child<QScrollBar>("currcol")->setValue(2);
            window.click("hoger");
            window.click("italic");
            window.child<QLineEdit>("bcol")->setText(QStringLiteral("FFFFCC"));
            window.click("border");
        } else if (arg == "--page") {
            // A page of its own into the pane, as if typed there.
            QFile page(value);
            page.open(QIODevice::ReadOnly);
            const QByteArray bytes = page.readAll();
            window.pane()->setBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            ++i;
        } else if (arg == "--preview") {
            window.action("Preview1")->setChecked(true);
            auto* preview = window.child<PreviewPane>("preview");
            QElapsedTimer wait;
            wait.start();
            while (!preview->isSettled() && wait.elapsed() < 60'000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            step("preview", timer);
        } else if (arg == "--size") {
            const QStringList wh = value.split('x');
            form.resize(wh.value(0).toInt(), wh.value(1).toInt());
            settle();
            ++i;
        } else if (arg == "--html-lexer") {
            // For comparison: the toolkit's general HTML lexer in the pane.
            window.pane()->setLexer(new QsciLexerHTML(window.pane()));
        } else if (arg == "--create") {
            window.click("Button1");
            settle();
            step("create html", timer);
            if (window.child<PreviewPane>("preview")->isVisible())
                waitForPreview(window, timer);
        } else if (arg == "--update") {
            updateOnce(window, timer);
        } else if (arg == "--updates-at-once") {
            form.setBackgroundFrom(std::numeric_limits<std::size_t>::max());
        } else if (arg == "--plain-text-pane") {
            // For comparison: the pane's document (after --create) in a
            // QPlainTextEdit.
            const std::string document = window.paneText();
            QPlainTextEdit pane;
            pane.setPlainText(QString::fromUtf8(document.data(), static_cast<qsizetype>(document.size())));
            pane.show();
            settle();
            step("plain pane", timer);
        } else if (arg == "--key") {
            std::fprintf(stderr, "key %-10s %7.3f s\n", qPrintable(value), answerTime(window.pane(), value));
            timer.restart();
            ++i;
        } else if (arg == "--save") {
            window.save(value);
            step("save", timer);
            ++i;
        } else if (arg == "--screenshot") {
            settle();
            // The browser draws its first frame of a page some time after
            // the page has loaded, in its own process: a moment for it.
            if (window.child<PreviewPane>("preview")->isVisible()) {
                QElapsedTimer drawn;
                drawn.start();
                while (drawn.elapsed() < 1000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            form.grab().save(value);
            ++i;
        } else if (arg == "--about") {
            window.action("AboutTabvane1")->trigger();
            settle();
            window.about.grab().save(value);
            window.aboutChild<QPushButton>("ok")->click();
            ++i;
        }
    }
    if (args.contains(QStringLiteral("--stay"))) {
        std::fprintf(stderr, "ready\n");
        return QApplication::exec();
    }
    for (const ScriptedDialogs::ShownError& error : window.dialogs.errors)
        std::fprintf(stderr, "error box: %s\n", qPrintable(error.text));
    return window.dialogs.errors.empty() ? 0 : 1;
}
