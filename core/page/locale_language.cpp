/*
 * Derives a page's language tag from the locale settings: the first non-empty value of LC_ALL,
 * LC_MESSAGES and LANG is cut to language and territory, and '_' becomes '-'.
 */
#include "page/locale_language.h"

#include "page/page_format.h"

#include <cstdlib>

namespace tabvane {

std::string localeLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang)
{
    // An empty value counts as unset.
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // language[_territory][.codeset][@modifier]
    std::string tag(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : tag) {
        if (c == '_')
            c = '-';
    }
    if (tag == "C" || tag == "POSIX" || !isLanguageTag(tag))
        return "en";
    return tag;
}

std::string environmentLanguage()
{
    const auto value = [](const char* name) {
        const char* text = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
        return std::string_view(text != nullptr ? text : "");
    };
    return localeLanguage(value("LC_ALL"), value("LC_MESSAGES"), value("LANG"));
}

}  // namespace tabvane
