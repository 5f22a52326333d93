#pragma once

#include "sink.h"

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace tabvane::io {

// Streams the document to a file descriptor through two fixed buffers, each
// starting at a page boundary and written out whole: the kernel copies whole
// pages, and a large buffer takes few calls. Once the first buffer is full,
// a thread of its own writes each full buffer while the next one is filled,
// so that the kernel's copy overlaps the writing of the page. Buffers of
// 4 MiB hand over seldom enough that the handing over costs nothing seen;
// at 1 MiB and less it costs more than the overlap gains.
// A failed write throws WriteError, from the append or finish() after it.
class FdSink : public Sink {
public:
    // With `writeBehind`, the disk write of each part starts as soon as it
    // is handed to the file, for a file that is synced when complete
    // (AtomicFile::syncsOnCommit): the sync then waits for the last part
    // only, not for the whole page.
    explicit FdSink(int fd, bool writeBehind = false, std::size_t bufferSize = std::size_t{1} << 22);
    ~FdSink() override;
    FdSink(const FdSink&) = delete;
    FdSink& operator=(const FdSink&) = delete;

    void finish() override;

protected:
    void overflow(std::size_t wanted) override;

private:
    static constexpr std::size_t kPage = 4096;
    struct Release {
        void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kPage}); }
    };

    void writeOut(const char* data, std::size_t size);
    void writeHandedBuffers();
    // Waits until the writing thread has written what it was handed, and
    // throws what stopped it.
    void waitForWriter();
    void stopWriter() noexcept;

    int fd;
    bool writeBehind;
    off_t handed = 0;  // how much has gone to the file
    std::size_t bufferSize;
    std::unique_ptr<char[], Release> buffers[2];
    int filling = 0;  // the buffer appends go to

    std::mutex mutex;
    std::condition_variable changed;
    const char* pending = nullptr;  // handed to the writing thread, not yet written
    std::size_t pendingSize = 0;
    bool stopping = false;
    std::exception_ptr failure;
    std::thread writer;  // started when the first buffer is full
};

}  // namespace tabvane::io
