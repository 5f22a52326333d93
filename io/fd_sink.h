#pragma once

#include "sink.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <new>

namespace tabvane::io {

// Streams the document to a file descriptor through a fixed buffer, which
// starts at a page boundary and is written out whole: the kernel copies
// whole pages, and a large buffer takes few calls.
// A failed write throws WriteError.
class FdSink : public Sink {
public:
    // With `writeBehind`, the disk write of each part starts as soon as it
    // is handed to the file, for a file that is synced when complete
    // (AtomicFile::syncsOnCommit): the sync then waits for the last part
    // only, not for the whole page.
    explicit FdSink(int fd, bool writeBehind = false, std::size_t bufferSize = std::size_t{1} << 20);
    void finish() override;

protected:
    void overflow(std::size_t wanted) override;

private:
    static constexpr std::size_t kPage = 4096;
    struct Release {
        void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kPage}); }
    };

    void writeOut();

    int fd;
    bool writeBehind;
    off_t handed = 0;  // how much has gone to the file
    std::unique_ptr<char[], Release> buffer;
};

}  // namespace tabvane::io
