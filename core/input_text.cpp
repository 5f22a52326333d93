/*
 * Builds an InputText from raw bytes: UTF-16 becomes UTF-8, a UTF-8 byte-order mark is dropped and
 * trailing zero padding is cut, and only then are the capacity checked and the text facts
 * recorded.
 */
#include "input_text.h"

#include "errors.h"
#include "text_decoding.h"

#include <utility>

namespace tabvane {

InputText::InputText() : buffer("\n"), content(buffer.view()) {}

InputText::InputText(ByteBuffer bytes, const std::string& name, std::size_t capacity, CodePageGuess guess)
{
    std::string_view text = bytes.view();
    if (std::string decoded; decodeUtf16(text, decoded)) {
        bytes = ByteBuffer(decoded);
        text = bytes.view();
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    switch (findZeroBytes(text)) {
    case ZeroBytes::Inside:
        throw OpenError(cannotOpenMessage(name) + ": not a text file");
    case ZeroBytes::Padding:
        text = text.substr(0, text.find('\0'));
        break;
    case ZeroBytes::None:
        break;
    }
    if (text.size() > capacity)
        throw CapacityError(capacity);
    textFacts = TextFacts::of(text);
    // A code page is guessed only for 8-bit text that is not valid UTF-8, and only when a guess
    // function is given.
    if (textFacts.highBytes && !textFacts.utf8 && guess != nullptr)
        guessedCodePage = guess(text);
    buffer = std::move(bytes);
    content = text;
}

}  // namespace tabvane
