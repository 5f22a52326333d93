#pragma once

#include "io/temporary_names.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

namespace tabvane::io {

// A file written beside its target and put in its place by commit(). Until
// then the target keeps what it held, and a file that is never committed
// leaves nothing behind, also when a signal ends the program part-way.
//
// The temporary file has no name while it is written (O_TMPFILE) where the
// file system offers that; elsewhere it has one, removed on failure and on
// the signals that TemporaryName handles. Symbolic links are followed to the
// file they name (as the kernel would follow them: see resolveOutput), which
// is created if it does not exist yet; the link stays.
// A target that is a device or a pipe is written in place, as there is
// nothing to replace. A name of one of the program's own descriptors
// (/dev/stderr, /proc/self/fd/5 ...) is written through that descriptor.
// When an old file is replaced, the new one's data is on
// the disk before the rename and the folder after it (durable.h).
class AtomicFile {
public:
    enum class Temporary { Unnamed, Named };

    // Throws CreateError when the target cannot be written.
    explicit AtomicFile(std::string target, Temporary temporary = Temporary::Unnamed);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    int fd() const { return descriptor; }
    // Whether commit() puts the data on the disk (an old file is replaced).
    bool syncsOnCommit() const { return replacing; }

    // Throws WriteError when the data cannot be flushed, CreateError when
    // the target cannot be replaced.
    void commit();

private:
    void openInPlace();
    void writeThrough(int fd);
    void openTemporary(Temporary temporary);
    // Creates the temporary file's name beside the target with `make`, which
    // gets a fresh name and says whether it made a file there (errno EEXIST
    // when the name was taken).
    void takeFreshName(const std::function<bool(const std::string&)>& make);
    void discard();

    std::string shown;  // the name as given, for messages
    std::string target;  // the file that commit() replaces, links resolved
    std::string named;  // the temporary file's name, if it has one
    std::unique_ptr<TemporaryName> registered;
    mode_t mode = 0;
    bool replacing = false;  // an old file is there: synced before and after the rename
    bool inPlace = false;
    int descriptor = -1;
};

// "-": written to descriptor 1 itself. Other names of a descriptor are
// AtomicFile's.
bool namesStandardOutput(const std::string& path);

}  // namespace tabvane::io
