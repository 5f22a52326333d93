#pragma once

#include "line_store.h"

#include <string>
#include <string_view>

namespace tabvane {

// The single-byte code page that 8-bit text (text that is not UTF-8) was
// most likely saved in, as the name a page states: "windows-1251",
// "iso-8859-1", "koi8-r" and the like. "windows-1252" when the guess is no
// single-byte code page, when the text has too few 8-bit bytes to tell, and
// for ISO-8859-1 (which browsers read as windows-1252).
std::string guessCodePage(std::string_view text);

// The same for a loaded input; only text that is not UTF-8 is looked at.
std::string codePageOf(const LineStore& input);

// Whether `name` can stand as a character set name in a page: letters,
// digits and - _ . : only.
bool isCharsetName(std::string_view name);

}  // namespace tabvane
