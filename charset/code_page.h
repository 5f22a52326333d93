#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// The single-byte code page that 8-bit text (text that is not UTF-8) was
// most likely saved in, as the name a page states: "windows-1251",
// "iso-8859-1", "koi8-r" and the like. "windows-1252" when the guess is no
// single-byte code page, when the text has too few 8-bit bytes to tell, and
// for ISO-8859-1 (which browsers read as windows-1252).
std::string guessCodePage(std::string_view text);

}  // namespace tabvane
