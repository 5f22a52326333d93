#pragma once

#include "text/text_decoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// Turns an input's bytes, handed over in pieces, into its text: a UTF-16
// input (by its byte-order mark) becomes UTF-8, and a UTF-8 mark goes. Other
// bytes are the text as they are.
class InputDecoder {
public:
    // The text of the next piece: a view into `raw` or into the decoder's
    // own buffer, valid until the next call.
    std::string_view decode(std::string_view raw);
    // What is still held back once the input has ended.
    std::string_view finish();

private:
    std::string_view take(std::string_view raw);

    enum class Form { Unknown, Plain, Utf16 };
    Form form = Form::Unknown;
    std::string head;  // the first bytes, until a mark can be told from text
    std::string decoded;
    std::optional<Utf16Decoder> utf16;
};

}  // namespace tabvane
