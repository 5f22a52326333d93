#include "pane/background_page.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

BackgroundPage::BackgroundPage(QObject* parent) : QObject(parent)
{
    pool.setMaxThreadCount(1);
}

BackgroundPage::~BackgroundPage()
{
    cancel();
}

void BackgroundPage::start(std::function<void(tabvane::Sink&)> write, std::size_t capacity, DocumentLoader document)
{
    cancel();
    current = std::make_unique<Job>();
    Job* job = current.get();
    connect(&job->watcher, &QFutureWatcherBase::finished, this, [this, job] {
        if (current.get() == job)
            emit ready();
    });
    // The document is the worker's from now on; a shared one, as the
    // runner copies what it is handed.
    auto loader = std::make_shared<DocumentLoader>(std::move(document));
    job->watcher.setFuture(
        QtConcurrent::run(&pool, [write = std::move(write), capacity, cancelled = job->cancelled, loader] {
            auto outcome = std::make_shared<Outcome>();
            try {
                outcome->page = preparePage(write, capacity, *cancelled, std::move(*loader));
            } catch (...) {
                outcome->error = std::current_exception();
            }
            return outcome;
        }));
}

void BackgroundPage::cancel()
{
    if (current == nullptr)
        return;
    // Not waited for: the worker holds all it reads, and sees the flag
    // within a buffer of the page.
    *current->cancelled = true;
    current.reset();
}

PreparedPage BackgroundPage::take()
{
    const std::unique_ptr<Job> job = std::move(current);
    job->watcher.waitForFinished();
    const std::shared_ptr<Outcome> outcome = job->watcher.result();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->page);
}
