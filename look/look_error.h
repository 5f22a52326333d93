#pragma once

#include "base/errors.h"

#include <string>

namespace tabvane {

// A file that is not a look this program can use: the message names the
// file, the key and the reason.
struct LookError : Error {
    LookError(const std::string& file, const std::string& key, const std::string& reason)
        : Error(file + ": " + key + ": " + reason)
    {
    }
};

}  // namespace tabvane
