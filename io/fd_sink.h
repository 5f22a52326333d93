#pragma once

#include "sink.h"

#include <vector>

namespace tabvane::io {

// Streams the document to a file descriptor through a fixed buffer.
// A failed write throws WriteError.
class FdSink : public Sink {
public:
    explicit FdSink(int fd, std::size_t bufferSize = std::size_t{1} << 18);
    void finish() override;

protected:
    void overflow(std::size_t wanted) override;

private:
    void writeOut();

    int fd;
    std::vector<char> buffer;
};

}  // namespace tabvane::io
