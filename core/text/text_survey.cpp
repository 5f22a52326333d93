/*
 * Tracks, over pieces given to add in order, the offset of the first zero byte and whether nonzero
 * bytes follow it; from the first byte of 0x80 or more up to that zero, bytes go to a UTF-8 check
 * and the first kSampleSize of them to a code-page sample.
 */
#include "text/text_survey.h"

#include "base/errors.h"

#include <algorithm>
#include <cstring>

namespace tabvane {
namespace {

bool allZero(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == '\0'; });
}

}  // namespace

void TextSurvey::add(std::string_view text)
{
    std::string_view content = text;  // the part before the zero bytes that may end the text
    // After a zero byte no piece adds content, but any nonzero byte in it still marks text after
    // the zero.
    if (firstZero != kNone) {
        zeroThenText = zeroThenText || !allZero(text);
        content = {};
    } else if (const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size())) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
        // An offset across all pieces: with 10 bytes seen before and the zero at index 3,
        // firstZero is 13.
        firstZero = seen + at;
        zeroThenText = !allZero(text.substr(at));
        content = text.substr(0, at);
    }
    seen += text.size();

    if (!highBytes) {
        if (!hasHighBytes(content))
            return;  // ASCII so far: valid UTF-8, nothing to sample
        const auto high = std::find_if(content.begin(), content.end(),
                                       [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        highBytes = true;
        content.remove_prefix(static_cast<std::size_t>(high - content.begin()));
    }
    utf8.add(content);
    if (sample.size() < kSampleSize)
        sample.append(content.substr(0, kSampleSize - sample.size()));
}

void TextSurvey::finish()
{
    utf8.finish();
}

void TextSurvey::checkIsText(const std::string& name) const
{
    if (zeroThenText)
        throw OpenError(cannotOpenMessage(name) + ": not a text file");
}

std::string TextSurvey::codePage(CodePageGuess guess) const
{
    const TextFacts text = facts();
    return text.highBytes && !text.utf8 && guess != nullptr ? guess(sample) : std::string("windows-1252");
}

}  // namespace tabvane
