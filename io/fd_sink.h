#pragma once

#include "page/sink.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <new>

namespace tabvane::io {

// Streams the document to a file descriptor through one buffer that starts
// at a page boundary and is written out whole. The buffer is small enough to
// stay in the cache between being filled and being copied by the kernel;
// writing from a second thread costs more than it gains, as the page's bytes
// then move between the cores' caches.
// A failed write throws WriteError, from the append or finish() that wrote.
class FdSink : public Sink {
public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 18;

    // With `writeBehind`, the disk write of each few megabytes starts as soon
    // as they are handed to the file, for a file that is synced when complete
    // (AtomicFile::syncsOnCommit): the sync then waits for the last part
    // only, not for the whole page.
    explicit FdSink(int fd, bool writeBehind = false, std::size_t bufferSize = kBufferSize);
    FdSink(const FdSink&) = delete;
    FdSink& operator=(const FdSink&) = delete;

    void finish() override;

protected:
    void overflow(std::size_t wanted) override;

private:
    static constexpr std::size_t kPage = 4096;
    // How much is handed to the file before its disk write is started.
    static constexpr off_t kWriteBehindStep = off_t{8} << 20;
    struct Release {
        void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kPage}); }
    };

    // Writes what the buffer holds and empties it.
    void writeBuffer();

    int fd;
    bool writeBehind;
    off_t handed = 0;  // how much has gone to the file
    off_t started = 0;  // how much of it has its disk write started
    std::unique_ptr<char[], Release> buffer;
};

}  // namespace tabvane::io
