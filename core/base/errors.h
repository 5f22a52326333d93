#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tabvane {

// The failures that reach the user. Their messages are the window's texts,
// shown as they stand (the window appends "."), so they carry no full stop
// of their own; the converter words some of them for its own users.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file cannot be opened (or is not a text file). `reason` is why, for
// the converter, which names it; the window shows the message alone.
struct OpenError : Error {
    explicit OpenError(const std::string& message, int reason = 0) : Error(message), reason(reason) {}
    int reason;  // an errno, or 0 when the message says it all
};

// A text is larger than the holder it is meant for.
struct CapacityError : Error {
    explicit CapacityError(std::size_t limit) : Error("Text exceeds memo capacity"), limit(limit) {}
    std::size_t limit;  // bytes
};

// An output file cannot be created; `reason` as for OpenError.
struct CreateError : Error {
    explicit CreateError(const std::string& message, int reason = 0) : Error(message), reason(reason) {}
    int reason;
};

// Writing an output file failed part-way.
struct WriteError : Error {
    explicit WriteError(int reason = 0) : Error("Stream write error"), reason(reason) {}
    int reason;  // the errno of the failed write, 0 when unknown
};

inline std::string cannotOpenMessage(const std::string& path)
{
    return "Cannot open file " + path;
}
inline std::string cannotCreateMessage(const std::string& path)
{
    return "Cannot create file " + path;
}

}  // namespace tabvane
