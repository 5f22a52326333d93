/*
 * Finds a setting word's position in its list, and joins word lists into message text.
 */
#include "page/setting_words.h"

namespace tabvane {

std::optional<int> wordIndex(std::span<const std::string_view> words, std::string_view word)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == word)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string joinWords(std::span<const std::string_view> words, std::string_view between, std::string_view last)
{
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            joined += i + 1 == words.size() ? last : between;
        joined += words[i];
    }
    return joined;
}

}  // namespace tabvane
