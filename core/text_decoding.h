#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// Turns the raw bytes of a file into the text the line store holds:
// a UTF-16 file (by its byte-order mark) becomes UTF-8 without the mark, a
// leading UTF-8 mark is dropped, every other byte stays as it is.
// Unpaired surrogates and a lone last byte become U+FFFD.
void decodeByteOrderMark(std::string& bytes);

enum class ZeroBytes { None, Padding, Inside };

// Where zero bytes sit: none, only at the very end, or with text after them.
ZeroBytes findZeroBytes(std::string_view text);

bool isValidUtf8(std::string_view text);
bool hasHighBytes(std::string_view text);

// Characters in `text`: a well-formed UTF-8 sequence counts as one, and so
// does every byte that is not part of one.
std::size_t characterCount(std::string_view text);

}  // namespace tabvane
