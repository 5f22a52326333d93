#pragma once

#include <QObject>
#include <QThread>

#include <atomic>

class PreviewRenderer;

// A renderer in a thread of its own. Qt's rich text cannot be stopped
// part-way, so a worker whose layout runs too long is abandoned instead:
// it goes on alone, ends when that layout is done and is then deleted in
// the window's thread; nobody waits for it.
class PreviewWorker : public QObject {
    Q_OBJECT
public:
    // Takes `renderer` over and moves it into the worker's thread.
    explicit PreviewWorker(PreviewRenderer* renderer);
    // Waits for the thread: only for a worker that is not busy.
    ~PreviewWorker() override;

    PreviewRenderer* renderer() const { return work; }

    // Leaves the worker to finish on its own. Never waits.
    void abandon();

    // Abandoned workers whose thread has not been seen to end, in the whole
    // program. A thread still ends after its layout: it lets its document
    // and its fonts go, which the application must outlive.
    static int stillRunning() { return abandoned.load(); }

private:
    QThread thread;
    PreviewRenderer* work;
    bool leftBehind = false;
    static std::atomic<int> abandoned;
};
