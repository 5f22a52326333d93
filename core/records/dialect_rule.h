#pragma once

#include "records/dialect.h"

#include <optional>
#include <string_view>

namespace tabvane {

// The dialect a file's name asks for: ";" for the extension ".skv" in any
// letter case, comma CSV for ".csv", TAB otherwise. The extension starts at
// the last full stop, unless a backslash or a colon comes after it; a
// forward slash is an ordinary character.
Dialect dialectForPath(std::string_view path);

// The dialect an option names ("comma", "semicolon", "tab"); none for any
// other word.
std::optional<Dialect> dialectNamed(std::string_view name);

}  // namespace tabvane
