/*
 * Holds the rules for stating and reading back a page's character set. charsetToState picks the
 * name to state from TextFacts built by TextFacts::of. statedCharset finds a charset= word in the
 * first 4096 bytes. readsAsUtf8 trusts that stated name before it falls back to checking the
 * bytes.
 */
#include "text/page_charset.h"

#include "text/text_decoding.h"

#include <algorithm>

namespace tabvane {
namespace {

bool isCharsetNameByte(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' ||
           ch == '.' || ch == ':';
}

// Where the page says "charset=", in any letter case.
std::size_t findCharsetWord(std::string_view text)
{
    constexpr std::string_view kWord = "charset=";
    // Only the page's byte is lowered; kWord is already lowercase, so CHARSET= and Charset= both
    // match.
    const auto found = std::search(text.begin(), text.end(), kWord.begin(), kWord.end(),
                                   [](char a, char b) { return asciiLower(a) == b; });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// A META line stands near the start of a page.
constexpr std::size_t kHeadLength = 4096;

}  // namespace

std::string asciiLowercase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
}

bool isCharsetName(std::string_view name)
{
    // An empty name or one over 40 bytes is refused before any byte is looked at.
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), isCharsetNameByte);
}

TextFacts TextFacts::of(std::string_view text)
{
    const bool high = hasHighBytes(text);
    // Text with no high byte counts as UTF-8 without a check, since ASCII is valid UTF-8.
    return {high, !high || isValidUtf8(text)};
}

std::string_view charsetToState(std::string_view chosen, TextFacts cells, TextFacts around, std::string_view codePage)
{
    if (!chosen.empty())
        return chosen;
    // Cells with a high byte decide alone; e.g. ASCII cells with a UTF-8 title give utf-8, and
    // all-ASCII gives an empty name.
    const TextFacts deciding = cells.highBytes ? cells : around;
    if (!deciding.highBytes)
        return {};
    return deciding.utf8 ? std::string_view("utf-8") : codePage;
}

bool isUtf8Name(std::string_view name)
{
    const std::string lower = asciiLowercase(name);
    return lower == "utf-8" || lower == "utf8";
}

std::string statedCharset(std::string_view page)
{
    const std::string_view head = page.substr(0, kHeadLength);
    const auto at = findCharsetWord(head);
    if (at == std::string_view::npos)
        return {};
    // 8 is the length of charset=; the name runs to the first byte that cannot be in one, such as
    // a quote or semicolon.
    std::string_view name = head.substr(at + 8);
    name = name.substr(0, static_cast<std::size_t>(std::find_if_not(name.begin(), name.end(), isCharsetNameByte) -
                                                   name.begin()));
    return asciiLowercase(name);
}

bool readsAsUtf8(std::string_view page)
{
    const std::string charset = statedCharset(page);
    // A stated name wins even when the bytes would check as something else.
    if (!charset.empty())
        return isUtf8Name(charset);
    return isValidUtf8(page);
}

}  // namespace tabvane
