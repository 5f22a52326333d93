#pragma once

#include <string>
#include <vector>

namespace tabvane::cli {

// Adds the input names that the file `list` holds ('-': standard input) to
// `names`: one a line, or, with `separator` '\0', separated by NUL bytes as
// `find -print0` writes them. Empty names are skipped. Only the names are
// kept, however long the list. Throws UsageError when the list cannot be
// read.
void readInputList(const std::string& list, char separator, std::vector<std::string>& names);

}  // namespace tabvane::cli
