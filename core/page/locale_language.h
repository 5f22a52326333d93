#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// The language a page states when none was asked for: that of the user's
// locale, from the values of LC_ALL, LC_MESSAGES and LANG (the first that is
// set wins, as for messages). "sv_SE.UTF-8" gives "sv-SE"; C, POSIX, nothing
// set or a name that is no language gives "en".
std::string localeLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

// The same from this process's environment.
std::string environmentLanguage();

}  // namespace tabvane
