#pragma once

#include <stdexcept>
#include <string>

namespace tabvane {

// The failures that reach the user. Their messages are shown as they stand
// (the window appends "."), so they carry no full stop of their own.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file cannot be opened (or is not a text file).
struct EFOpenError : Error {
    using Error::Error;
};

// The text is larger than a text holder can take.
struct EInvalidOperation : Error {
    using Error::Error;
};

// An output file cannot be created.
struct EFCreateError : Error {
    using Error::Error;
};

// Writing an output file failed part-way.
struct EWriteError : Error {
    using Error::Error;
};

inline std::string cannotOpenMessage(const std::string& path) { return "Cannot open file " + path; }
inline std::string cannotCreateMessage(const std::string& path) { return "Cannot create file " + path; }
inline constexpr const char* kCapacityMessage = "Text exceeds memo capacity";
inline constexpr const char* kWriteErrorMessage = "Stream write error";

}  // namespace tabvane
