#pragma once

#include "page/sink.h"
#include "pane/prepared_page.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A page written and prepared for the pane on a worker thread, one at a
// time: starting another, or cancelling, drops the one under way (its
// worker stops at its next buffer, unwaited for). `write`
// must hold everything it reads (a snapshot of the table and the settings):
// the window goes on changing its own while the page is written.
class BackgroundPage : public QObject {
    Q_OBJECT
public:
    explicit BackgroundPage(QObject* parent = nullptr);
    ~BackgroundPage() override;
    BackgroundPage(const BackgroundPage&) = delete;
    BackgroundPage& operator=(const BackgroundPage&) = delete;

    // The page goes into `document`, a new one of the pane's.
    void start(std::function<void(tabvane::Sink&)> write, std::size_t capacity, DocumentLoader document);
    void cancel();
    bool running() const { return current != nullptr; }

    // The page, waited for when it is not ready yet; rethrows what failed
    // in writing it. Only while running(); after it, running() is false.
    PreparedPage take();

signals:
    // The page under way is ready for take().
    void ready();

private:
    // What the worker hands back: the page, or why there is none.
    struct Outcome {
        std::optional<PreparedPage> page;
        std::exception_ptr error;
    };
    struct Job {
        // Shared with the worker, which may go on for a while after a cancel.
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        QFutureWatcher<std::shared_ptr<Outcome>> watcher;
    };

    // One worker: a page cancelled stops before the next one starts. Its
    // end waits for the worker, once told to stop.
    QThreadPool pool;
    std::unique_ptr<Job> current;
};
