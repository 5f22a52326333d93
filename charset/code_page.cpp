#include "charset/code_page.h"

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

struct Detector {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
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
    const std::unique_ptr<uchardet, Detector> detector(uchardet_new());
    if (!detector)
        return std::string(kFallback);
    // From the first 8-bit byte on: the ASCII before it tells nothing.
    const auto firstHigh = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }) -
        text.begin());
    const std::string_view sample = text.substr(firstHigh, kSample);
    if (highByteCount(sample) < kLeastEvidence)
        return std::string(kFallback);
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
        return std::string(kFallback);
    uchardet_data_end(detector.get());
    const char* found = uchardet_get_charset(detector.get());
    const std::string name = asciiLowercase(found ? found : "");
    // Browsers read a page labelled iso-8859-1 as windows-1252 anyway, and
    // that is what spreadsheets save: say so.
    if (name == "iso-8859-1")
        return std::string(kFallback);
    return isSingleByteCodePage(name) ? name : std::string(kFallback);
}

}  // namespace tabvane
