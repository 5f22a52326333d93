#include "preview/preview_worker.h"

#include "preview/preview_renderer.h"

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
    if (leftBehind)
        --abandoned;
}

void PreviewWorker::abandon()
{
    ++abandoned;
    leftBehind = true;
    // Counted down once deleted, after the thread has ended: while the
    // window's loop no longer runs, it stays counted.
    connect(&thread, &QThread::finished, this, &QObject::deleteLater);
    thread.quit();  // after the layout under way; what is queued behind it is dropped
}
