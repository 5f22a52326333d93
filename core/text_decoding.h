#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// A UTF-16 text (by its byte-order mark) as UTF-8 without the mark, into
// `utf8`; false, and nothing written, for any other text. Unpaired
// surrogates and a lone last byte become U+FFFD.
bool decodeUtf16(std::string_view bytes, std::string& utf8);

enum class ZeroBytes { None, Padding, Inside };

// Where zero bytes sit: none, only at the very end, or with text after them.
ZeroBytes findZeroBytes(std::string_view text);

bool isValidUtf8(std::string_view text);
bool hasHighBytes(std::string_view text);

// Characters in `text`: a well-formed UTF-8 sequence counts as one, and so
// does every byte that is not part of one.
std::size_t characterCount(std::string_view text);

// `text` as valid UTF-8: every byte that is not part of a well-formed
// sequence becomes U+FFFD.
std::string withReplacementCharacters(std::string_view text);

}  // namespace tabvane
