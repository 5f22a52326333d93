#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tabvane::workbook {

// Works on batches on a second thread, in the order they are pushed, while
// the pushing thread makes the next: a sheet's cells are shown there while
// its XML is parsed here. At most a few batches wait, so memory stays small.
template <class Batch>
class BatchWorker {
public:
    static constexpr std::size_t kWaiting = 4;

    explicit BatchWorker(std::function<void(Batch&)> work) : work(std::move(work)), worker([this] { run(); }) {}

    ~BatchWorker()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    BatchWorker(const BatchWorker&) = delete;
    BatchWorker& operator=(const BatchWorker&) = delete;

    // Waits while kWaiting batches wait; rethrows a failure of the work.
    void push(Batch batch)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return failure || waiting.size() < kWaiting; });
        if (failure)
            std::rethrow_exception(failure);
        waiting.push_back(std::move(batch));
        lock.unlock();
        changed.notify_all();
    }

    // Waits until every batch pushed is done; rethrows a failure of the work.
    void finish()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return failure || (waiting.empty() && !busy); });
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void run()
    {
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return stopping || !waiting.empty(); });
                if (stopping)
                    return;
                batch = std::move(waiting.front());
                waiting.pop_front();
                busy = true;
            }
            changed.notify_all();
            std::exception_ptr failed;
            try {
                work(batch);
            } catch (...) {
                failed = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex);
                busy = false;
                if (failed) {
                    failure = failed;
                    waiting.clear();
                }
            }
            changed.notify_all();
            if (failed)
                return;
        }
    }

    std::function<void(Batch&)> work;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> waiting;
    bool busy = false;
    bool stopping = false;
    std::exception_ptr failure;
    std::thread worker;  // last: it starts once the above are made
};

}  // namespace tabvane::workbook
