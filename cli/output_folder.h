#pragma once

#include <string>

namespace tabvane::cli {

// Whether `folder` is free for --output-dir: a folder, or nothing yet.
bool canBeOutputFolder(const std::string& folder);

// Creates `folder` with its parents when it is missing, as `mkdir -p` does.
// Throws CreateError, with the reason, when it cannot.
void makeOutputFolder(const std::string& folder);

}  // namespace tabvane::cli
