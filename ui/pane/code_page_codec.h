#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A single-byte code page, as the output pane holds a page in it: shown as
// UTF-8, written back as the code page's bytes. Every byte has a character:
// its own, or, where the code page leaves the byte undefined, a private-use
// character that stands for it (U+F700 + the byte), so that unedited bytes
// come back exactly.
class CodePageCodec {
public:
    // The codec for a character set name ("windows-1251", "koi8-r", ...);
    // nullptr for UTF-8, multi-byte and unknown sets. Codecs live as long
    // as the program; any thread may ask.
    static const CodePageCodec* find(std::string_view charset);

    // A character the code page has no byte for, at `offset` in the text.
    struct Unheld {
        std::size_t offset;
        char32_t character;
    };

    const std::string& name() const { return charsetName; }

    // Appends `bytes` as UTF-8 to `text`.
    void toUtf8(std::string_view bytes, std::string& text) const;

    // Appends `text` (UTF-8) as bytes to `bytes` (when given), up to the
    // first character the code page cannot hold, which it returns.
    std::optional<Unheld> fromUtf8(std::string_view text, std::string* bytes) const;

    static constexpr char32_t kUndefinedBase = 0xF700;

private:
    explicit CodePageCodec(std::string name, const char32_t (&characters)[256]);

    struct Utf8 {
        char bytes[4];
        std::uint8_t length;
    };

    std::string charsetName;
    Utf8 utf8[256] = {};  // each byte's character, as UTF-8
    std::vector<std::int16_t> byteOf;  // by BMP character: its byte, or -1
};
