#pragma once

#include <cstddef>
#include <string>

namespace tabvane::io {

// A temporary file's name that a signal ending the program (Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT, a file-size limit) removes before the program goes. The
// name is only registered: the file itself belongs to its owner, which removes
// or renames it as usual. Signals that are ignored when the first name is
// registered stay ignored.
class TemporaryName {
public:
    // Throws CreateError (with `shown`) when every slot is taken.
    TemporaryName(const std::string& path, const std::string& shown);
    ~TemporaryName();
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

private:
    std::size_t slot;
};

}  // namespace tabvane::io
