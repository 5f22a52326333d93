#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabvane {

// UTF-16 to UTF-8 for a text that comes in pieces: a unit or a surrogate
// pair may run on from one piece into the next. Unpaired surrogates and a
// lone last byte become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian(bigEndian) {}
    void decode(std::string_view bytes, std::string& out);  // appends
    void finish(std::string& out);

private:
    bool bigEndian;
    bool hasOddByte = false;
    unsigned char oddByte = 0;
    std::uint32_t highSurrogate = 0;
};

bool isValidUtf8(std::string_view text);

// Appends the UTF-8 sequence of code point `cp`.
void appendUtf8(std::string& out, std::uint32_t cp);

// Whether a text that comes in pieces is valid UTF-8: a sequence may run on
// from one piece into the next.
class Utf8Check {
public:
    void add(std::string_view text);
    void finish();
    bool valid() const { return ok; }

private:
    std::string carry;  // the start of a sequence that the last piece cut
    bool ok = true;
};
bool hasHighBytes(std::string_view text);

// Characters in `text`: a well-formed UTF-8 sequence counts as one, and so
// does every byte that is not part of one.
std::size_t characterCount(std::string_view text);

// `text` as valid UTF-8: every byte that is not part of a well-formed
// sequence becomes U+FFFD.
std::string withReplacementCharacters(std::string_view text);

}  // namespace tabvane
