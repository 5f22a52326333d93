#include "charset/code_page.h"

#include "io/shared_library.h"
#include "text/page_charset.h"

#include <uchardet.h>

#include <algorithm>
#include <array>
#include <memory>

namespace tabvane {
namespace {

constexpr std::string_view kFallback = "windows-1252";

// A few MiB tell the code page as well as the whole file does (the
// converter keeps as much of a text it reads in pieces).
constexpr std::size_t kSample = std::size_t{4} << 20;

// The calls made to uchardet, loaded when a text first needs a guess.
struct Uchardet {
    io::SharedLibrary library{TABVANE_UCHARDET_SONAME, "Guessing the code page of a text"};
    TABVANE_LIBRARY_CALL(uchardet_new);
    TABVANE_LIBRARY_CALL(uchardet_delete);
    TABVANE_LIBRARY_CALL(uchardet_handle_data);
    TABVANE_LIBRARY_CALL(uchardet_data_end);
    TABVANE_LIBRARY_CALL(uchardet_get_charset);
};

const Uchardet& uchardetLibrary()
{
    static const Uchardet loaded;
    return loaded;
}

struct Detector {
    void operator()(uchardet_t detector) const { uchardetLibrary().uchardet_delete(detector); }
};

// The single-byte code pages a spreadsheet saves text in.
bool isSingleByteCodePage(std::string_view name)
{
    constexpr std::array<std::string_view, 9> kPrefixes = {"windows-125", "iso-8859-", "koi8-",  "ibm8",     "cp8",
                                                           "mac-",        "tis-620",   "viscii", "georgian-"};
    return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

// A handful of letters is too little to tell one code page from another; the
// guess for a single accented word is as good as random.
constexpr std::size_t kLeastEvidence = 8;

std::size_t highByteCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }));
}

}  // namespace

std::string guessCodePage(std::string_view text)
{
    // From the first 8-bit byte on: the ASCII before it tells nothing.
    const auto firstHigh = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }) -
        text.begin());
    const std::string_view sample = text.substr(firstHigh, kSample);
    if (highByteCount(sample) < kLeastEvidence)
        return std::string(kFallback);
    const std::unique_ptr<uchardet, Detector> detector(uchardetLibrary().uchardet_new());
    if (!detector)
        return std::string(kFallback);
    if (uchardetLibrary().uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
        return std::string(kFallback);
    uchardetLibrary().uchardet_data_end(detector.get());
    const char* found = uchardetLibrary().uchardet_get_charset(detector.get());
    const std::string name = asciiLowercase(found ? found : "");
    // Browsers read a page labelled iso-8859-1 as windows-1252 anyway, and
    // that is what spreadsheets save: say so.
    if (name == "iso-8859-1")
        return std::string(kFallback);
    return isSingleByteCodePage(name) ? name : std::string(kFallback);
}

}  // namespace tabvane
