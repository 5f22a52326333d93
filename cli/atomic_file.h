#pragma once

#include <string>

namespace tabvane::cli {

// A file written under a temporary name in the target's folder and renamed
// over the target by commit(). Until then the target keeps what it held;
// a file that is never committed leaves nothing behind. A symbolic link is
// followed, and a target that is a device or a pipe (/dev/null, /dev/stdout)
// is written directly, since there is nothing to replace.
class AtomicFile {
public:
    // Throws EFCreateError when the temporary file cannot be made.
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    int fd() const { return descriptor; }

    // Throws EWriteError when the data cannot be flushed, EFCreateError when
    // the target cannot be replaced.
    void commit();

private:
    void discard();

    std::string shown;      // the name as given, for messages
    std::string target;     // the file that commit() replaces
    std::string temporary;  // empty when writing in place
    int descriptor = -1;
};

}  // namespace tabvane::cli
