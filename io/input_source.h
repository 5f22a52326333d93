#pragma once

#include <cstddef>
#include <string>

namespace tabvane::io {

// An input read in pieces, twice if need be: once to learn what the page
// must state, once to write it. A regular file is read again from its
// start. Standard input of another kind (a pipe, a terminal) cannot be, so
// what it gives the first time is kept aside as it comes: in memory while
// it is small, in an unnamed temporary file beyond that.
class InputSource {
public:
    // A regular file; anything else is refused, so that a FIFO or a device
    // cannot hang the read. Throws OpenError.
    static InputSource file(const std::string& path);
    // Standard input, of any kind; `name` stands for it in messages.
    static InputSource standardInput(const std::string& name);

    ~InputSource();
    InputSource(InputSource&& other) noexcept;
    InputSource& operator=(InputSource&&) = delete;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    const std::string& name() const { return shown; }

    // Up to `size` bytes into `buffer`; 0 at the end. Throws OpenError when
    // the input cannot be read.
    std::size_t read(char* buffer, std::size_t size);

    // Back to the start for another pass.
    void rewind();

    // What is kept aside in memory before it goes to a temporary file: the
    // kernel's file cache takes the rest for less than fresh memory costs.
    static constexpr std::size_t kMemoryKept = std::size_t{256} << 10;

private:
    InputSource(int fd, bool owned, std::string name);
    std::size_t readRaw(int from, char* buffer, std::size_t size);
    void keepAside(const char* bytes, std::size_t size);

    int fd = -1;
    bool owned = false;
    std::string shown;
    long long start = -1;  // where a seekable input starts; -1 when it is not seekable
    bool firstPass = true;
    // For an input that cannot be read again: what it gave the first time.
    std::string kept;
    int keptFile = -1;
    std::size_t keptRead = 0;  // how far the next pass has read `kept`
};

}  // namespace tabvane::io
