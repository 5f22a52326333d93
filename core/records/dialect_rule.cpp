/*
 * Maps a file name's extension, or an option's word, to one of the three fixed dialects.
 */
#include "records/dialect_rule.h"

#include "text/page_charset.h"

#include <array>

namespace tabvane {

Dialect dialectForPath(std::string_view path)
{
    // For "a.csv\b" the last of these is the backslash, so the name has no extension and gets TAB.
    const auto cut = path.find_last_of(".\\:");
    if (cut == std::string_view::npos || path[cut] != '.')
        return kTab;
    const std::string extension = asciiLowercase(path.substr(cut));
    if (extension == ".skv")
        return kSemicolon;
    return extension == ".csv" ? kCommaCsv : kTab;
}

std::optional<Dialect> dialectNamed(std::string_view name)
{
    // Names must match exactly, letter case included.
    for (const Dialect& dialect : std::array{kCommaCsv, kSemicolon, kTab}) {
        if (dialect.name == name)
            return dialect;
    }
    return std::nullopt;
}

}  // namespace tabvane
