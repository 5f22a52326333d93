#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// The rules for the character set a page states, in one place: the writer
// decides what to state, the pane and the preview read it back.

// A-Z made a-z; other bytes as they are.
constexpr char asciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}
std::string asciiLowercase(std::string_view text);

// Whether `name` can stand as a character set name in a page: letters,
// digits and - _ . : only, at most 40 of them.
bool isCharsetName(std::string_view name);

// What a text holds, as far as its character set goes.
struct TextFacts {
    bool highBytes = false;  // any byte over 0x7F
    bool utf8 = true;  // valid UTF-8 (always so without high bytes)

    static TextFacts of(std::string_view text);
    // The facts of two texts joined by ASCII.
    TextFacts operator+(TextFacts other) const { return {highBytes || other.highBytes, utf8 && other.utf8}; }
};

// The character set a page states: `chosen` when the user named one; else
// the cells decide when they hold 8-bit text ("utf-8" for UTF-8, `codePage`
// for other text), and only a page of ASCII cells goes by the texts around
// them (title, colour, faces) in the same way; nothing (an empty name) when
// all is ASCII.
std::string_view charsetToState(std::string_view chosen, TextFacts cells, TextFacts around, std::string_view codePage);

// Whether a character set name is UTF-8's, in any letter case.
bool isUtf8Name(std::string_view name);

// The character set a page states in its META line (lowercase), looked for
// near its start; empty when it states none.
std::string statedCharset(std::string_view page);

// Whether a page's bytes are to be read as UTF-8: it says utf-8, or says
// nothing and is valid UTF-8.
bool readsAsUtf8(std::string_view page);

}  // namespace tabvane
