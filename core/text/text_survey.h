#pragma once

#include "text/page_charset.h"
#include "text/text_decoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tabvane {

// Names the code page that 8-bit text which is not UTF-8 was most likely
// saved in ("windows-1251"); the one given by whoever reads the input.
using CodePageGuess = std::string (*)(std::string_view text);

// What a page needs to know of an input's text before it states anything,
// gathered from the text as it comes in pieces: where zero bytes sit, the
// text's character facts, and a sample to guess its code page from.
class TextSurvey {
public:
    // The sample holds this much from the first 8-bit byte on: a few MiB tell
    // a code page as well as the whole text does.
    static constexpr std::size_t kSampleSize = std::size_t{4} << 20;

    void add(std::string_view text);
    void finish();

    // Throws OpenError when a zero byte has text after it: then the input
    // `name` is not a text file.
    void checkIsText(const std::string& name) const;
    // The length of the text without the zero bytes that end it.
    std::uint64_t textLength() const { return firstZero == kNone ? seen : firstZero; }
    TextFacts facts() const { return {highBytes, utf8.valid()}; }
    // The code page the page states for this text when it is 8-bit and not
    // UTF-8: the guess from the sample, or "windows-1252" without one.
    std::string codePage(CodePageGuess guess) const;

private:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    std::uint64_t seen = 0;
    std::uint64_t firstZero = kNone;
    bool zeroThenText = false;
    bool highBytes = false;
    Utf8Check utf8;
    std::string sample;
};

}  // namespace tabvane
