/*
 * Checks the texts a page format takes from the user, letter by letter, against plain ASCII
 * ranges, so the result never depends on the locale, and names the extension of each page kind.
 */
#include "page/page_format.h"

namespace tabvane {
namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view pageExtension(PageKind kind)
{
    return kind == PageKind::Markdown ? ".md" : ".htm";
}

bool isClassName(std::string_view name)
{
    // The first character must be a letter, so "2col" and "-x" fail.
    if (name.empty() || name.size() > 64 || !isAsciiLetter(name.front()))
        return false;
    for (char c : name) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool isLanguageTag(std::string_view tag)
{
    bool first = true;
    for (;;) {
        const std::size_t dash = tag.find('-');
        const std::string_view subtag = tag.substr(0, dash);
        if (subtag.empty() || subtag.size() > 8)
            return false;
        for (char c : subtag) {
            // The first subtag takes letters only, later ones letters or digits: "en-US" and
            // "de-1996" pass, "1a" fails, and "en-" fails on its empty last subtag.
            if (!isAsciiLetter(c) && (first || !isAsciiDigit(c)))
                return false;
        }
        if (dash == std::string_view::npos)
            return true;
        tag.remove_prefix(dash + 1);
        first = false;
    }
}

bool isLinkAddress(std::string_view text)
{
    // Schemes are read in either case.
    const auto startsWith = [text](std::string_view scheme) {
        if (text.size() <= scheme.size())
            return false;
        std::size_t i = 0;
        for (const char wanted : scheme) {
            const char c = text[i++];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != wanted)
                return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://") && !startsWith("mailto:"))
        return false;
    for (char c : text) {
        // Spaces, control bytes and DEL reject the text; bytes above 0x7F are kept.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

}  // namespace tabvane
