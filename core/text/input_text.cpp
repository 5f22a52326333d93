/*
 * Loads a whole input at once. When the decoder's first result views the read bytes, it is kept in
 * place. Otherwise the decoded text goes into a new buffer. A TextSurvey then checks the text,
 * trims it to its text length and supplies the facts and the code page.
 */
#include "text/input_text.h"

#include "base/errors.h"
#include "text/input_decoder.h"

#include <utility>

namespace tabvane {

InputText::InputText() : buffer("\n"), content(buffer.view())
{
}

InputText::InputText(ByteBuffer bytes, const std::string& name, std::size_t capacity, CodePageGuess guess)
{
    InputDecoder decoder;
    std::string_view text = decoder.decode(bytes.view());
    // A view inside the read bytes means a plain input; only a mark may have been cut off its
    // front.
    const bool inPlace = !text.empty() && text.data() >= bytes.view().data() &&
                         text.data() + text.size() <= bytes.view().data() + bytes.view().size();
    if (!inPlace) {  // decoded from UTF-16, or too short to tell
        std::string decoded(text);
        // An input held back whole, or the UTF-16 decoder's leftovers, arrive only from finish.
        decoded += decoder.finish();
        bytes = ByteBuffer(decoded);
        text = bytes.view();
    }
    TextSurvey survey;
    survey.add(text);
    survey.finish();
    survey.checkIsText(name);
    // The survey's text length drops the trailing part the header names, before the size is
    // checked.
    text = text.substr(0, static_cast<std::size_t>(survey.textLength()));
    if (text.size() > capacity)
        throw CapacityError(capacity);
    textFacts = survey.facts();
    guessedCodePage = survey.codePage(guess);
    buffer = std::move(bytes);
    content = text;
}

}  // namespace tabvane
