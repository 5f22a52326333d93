#pragma once

#include <QObject>
#include <QThread>

#include <atomic>

class PreviewRenderer;

// A renderer in a thread of its own. Qt's rich text cannot be stopped
// part-way, so a worker whose layout runs too long is abandoned instead:
// it goes on alone, ends when that layout is done and then deletes itself;
// nobody waits for it.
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

    // Abandoned workers still laying out, in the whole program.
    static int stillRunning() { return abandoned.load(); }

private:
    QThread thread;
    PreviewRenderer* work;
    static std::atomic<int> abandoned;
};
