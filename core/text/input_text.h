#pragma once

#include "text/byte_buffer.h"
#include "text/page_charset.h"
#include "text/text_survey.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tabvane {

// Largest text an input (or the window's output pane) holds.
inline constexpr std::size_t kTextCapacity = std::size_t{1} << 30;

// The loaded input: the text as it was read, after a UTF-16 text has become
// UTF-8 and a byte-order mark and trailing zero bytes have gone, with the
// facts the page needs about it. Its records (scanTable) are the table's
// rows. A new input holds one empty line.
class InputText {
public:
    InputText();

    // Takes the bytes as read from `name`. Throws OpenError when they hold a
    // zero byte inside the text, and CapacityError when the text is larger
    // than `capacity`.
    InputText(ByteBuffer bytes, const std::string& name, std::size_t capacity = kTextCapacity,
              CodePageGuess guess = nullptr);

    std::string_view text() const { return content; }
    TextFacts facts() const { return textFacts; }

    // The code page the page states for this text when it is 8-bit and not
    // UTF-8 (TextSurvey::codePage).
    const std::string& codePage() const { return guessedCodePage; }

private:
    ByteBuffer buffer;
    std::string_view content;  // the text within `buffer`
    TextFacts textFacts;
    std::string guessedCodePage = "windows-1252";
};

}  // namespace tabvane
