/*
 * Chooses the cell delimiter from the extension of a path.
 */
#include "delimiter_rule.h"

namespace tabvane {

std::string delimiterFor(std::string_view path)
{
    // Only a '.' found as the last of these three characters starts an extension; "a.csv\b" finds
    // the backslash and gives TAB.
    const auto cut = path.find_last_of(".\\:");
    if (cut == std::string_view::npos || path[cut] != '.')
        return std::string(kTab);
    std::string extension(path.substr(cut));
    for (char& ch : extension) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    if (extension == ".skv")
        return std::string(kSemicolon);
    return std::string(extension == ".csv" ? kComma : kTab);
}

}  // namespace tabvane
