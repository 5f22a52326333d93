/*
 * Runs a thread that fills fixed-size buffers through read while forEach hands the filled ones to
 * its caller in order. One mutex guards the queues and flags, and one condition variable wakes
 * either side. Buffers that forEach is done with go back to spare and are reused, so allocations
 * stay bounded.
 */
#include "workbook/read_ahead.h"

#include <utility>

namespace tabvane::workbook {

ReadAhead::ReadAhead(Read read) : read(std::move(read)), worker([this] { run(); })
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void ReadAhead::run()
{
    try {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(mutex);
                // Waits for room: at most kAhead filled pieces wait unread.
                changed.wait(lock, [this] { return stopping || full.size() < kAhead; });
                if (stopping)
                    return;
                if (!spare.empty()) {
                    piece = std::move(spare.back());
                    spare.pop_back();
                }
            }
            if (!piece.bytes)
                piece.bytes = std::make_unique<char[]>(kPiece);
            // Read outside the lock, so forEach can work on earlier pieces meanwhile.
            piece.size = read(piece.bytes.get(), kPiece);
            const std::lock_guard lock(mutex);
            // A read of 0 ends the stream; that piece is dropped.
            if (piece.size == 0) {
                finished = true;
                break;
            }
            full.push_back(std::move(piece));
            changed.notify_all();
        }
    } catch (...) {
        const std::lock_guard lock(mutex);
        failure = std::current_exception();
        finished = true;
    }
    changed.notify_all();
}

void ReadAhead::forEach(const std::function<void(std::string_view)>& take)
{
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(mutex);
            // Filled pieces are drained before the end or the failure is seen.
            changed.wait(lock, [this] { return finished || !full.empty(); });
            if (full.empty()) {
                if (failure)
                    std::rethrow_exception(failure);
                return;
            }
            piece = std::move(full.front());
            full.pop_front();
        }
        // Wakes the reader, which may be waiting for room.
        changed.notify_all();
        take(std::string_view(piece.bytes.get(), piece.size));
        const std::lock_guard lock(mutex);
        spare.push_back(std::move(piece));
    }
}

}  // namespace tabvane::workbook
