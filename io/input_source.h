#pragma once

#include "io/file_descriptor.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tabvane::io {

// An input read in pieces, twice if need be: once to learn what the page
// must state, once to write it. A regular file is read again from its
// start; one that ends sooner than before, or shrank, is refused, as a
// page of what was left would pass for the whole. Standard input of
// another kind (a pipe, a terminal) cannot be read again, so what it gives
// the first time is kept aside as it comes: in memory while it is small,
// in an unnamed temporary file beyond that.
// An unnamed file in the temporary folder ($TMPDIR, else /tmp): nothing is
// left behind, however the program ends. Throws OpenError naming `shown`.
FileDescriptor unnamedTemporaryFile(const std::string& shown);

class InputSource {
public:
    // A regular file, or a pipe by name (a FIFO, /dev/stdin on a pipe, a
    // shell's <(...)), read as standard input is: waited for as any reader
    // of it waits. Anything else is refused, so that a device cannot hang
    // the read. Throws OpenError.
    static InputSource file(const std::string& path);
    // Standard input, of any kind; `name` stands for it in messages.
    static InputSource standardInput(const std::string& name);
    // A regular file this program wrote (a sheet's text kept aside), read
    // from its start; `name` stands for it in messages.
    static InputSource ownFile(FileDescriptor fd, const std::string& name);

    ~InputSource() = default;
    InputSource(InputSource&& other) noexcept = default;
    InputSource& operator=(InputSource&&) = delete;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    const std::string& name() const { return shown; }
    // The file it reads (its device and inode), to tell it from an output.
    const struct stat& identity() const { return opened; }

    // Up to `size` bytes into `buffer`; 0 at the end. Throws OpenError when
    // the input cannot be read.
    std::size_t read(char* buffer, std::size_t size);

    // Back to the start for another pass.
    void rewind();

    // What is kept aside in memory before it goes to a temporary file: the
    // kernel's file cache takes the rest for less than fresh memory costs.
    static constexpr std::size_t kMemoryKept = std::size_t{256} << 10;

    // What a pipe read here is grown to hold, as far as the system allows.
    static constexpr int kPipeSize = 1 << 20;

private:
    InputSource(int fd, FileDescriptor owned, std::string name);
    std::size_t readRaw(int from, char* buffer, std::size_t size);
    void keepAside(const char* bytes, std::size_t size);
    [[noreturn]] void refuseChanged() const;

    int fd = -1;
    FileDescriptor owned;  // the file opened here; standard input is not
    std::string shown;
    struct stat opened {};
    long long start = -1;  // where a seekable input starts; -1 when it is not seekable
    bool firstPass = true;
    // For a seekable input: how far this pass has read, and where the
    // first pass that came to the end found it.
    std::uint64_t passRead = 0;
    std::optional<std::uint64_t> length;
    // For an input that cannot be read again: what it gave the first time.
    std::string kept;
    FileDescriptor keptFile;
    std::size_t keptRead = 0;  // how far the next pass has read `kept`
};

}  // namespace tabvane::io
