#pragma once

#include "cli/options.h"
#include "look/look.h"

#include <string>

namespace tabvane::cli {

// The look the options describe: a --look file's, changed by the other
// options as a page would be, with a column for each the look or a
// --column names.
Look lookOfOptions(const Options& options);

// Writes `look` to `path` as a .tvlook file, atomically. Throws
// CreateError for a look larger than a look file may be (the reader would
// refuse it) or a file that cannot be written, WriteError as the pages do.
void saveLook(const Look& look, const std::string& path);

}  // namespace tabvane::cli
