#include "preview_worker.h"

#include "preview_renderer.h"

std::atomic<int> PreviewWorker::abandoned{0};

PreviewWorker::PreviewWorker(PreviewRenderer* renderer) : work(renderer)
{
    work->moveToThread(&thread);
    connect(&thread, &QThread::finished, work, &QObject::deleteLater);
    // Below the window's own thread, which must answer the keys first.
    thread.start(QThread::LowPriority);
}

PreviewWorker::~PreviewWorker()
{
    thread.quit();
    thread.wait();
}

void PreviewWorker::abandon()
{
    ++abandoned;
    // Counted down in the worker's thread as it ends, so that the count is
    // right even when the window's loop no longer runs.
    connect(
        &thread, &QThread::finished, this, [] { --abandoned; }, Qt::DirectConnection);
    connect(&thread, &QThread::finished, this, &QObject::deleteLater);
    thread.quit();  // after the layout under way; what is queued behind it is dropped
}
