/*
 * Converts and checks text encodings. Utf16Decoder keeps a held odd byte and a high surrogate
 * between calls, so units and pairs may straddle pieces. Utf8Check carries a cut sequence the same
 * way. The local strict sequenceLength backs isValidUtf8, characterCount and
 * withReplacementCharacters.
 */
#include "text/text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabvane {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

void appendUtf8(std::string& out, std::uint32_t cp)
{
    // Encodes by range into one to four bytes; e.g. 0xE9 is below 0x800, so it gives C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out)
{
    // Two input bytes give at most three output bytes; the 8 covers a unit or pair finished from
    // the previous piece.
    out.reserve(out.size() + bytes.size() / 2 * 3 + 8);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (!hasOddByte) {
            oddByte = *p++;
            hasOddByte = true;
            continue;
        }
        hasOddByte = false;
        // e.g. bytes 41 00 make unit 0x0041 when little-endian and 0x4100 when big-endian.
        const std::uint32_t unit = bigEndian ? (std::uint32_t{oddByte} << 8) | *p : (std::uint32_t{*p} << 8) | oddByte;
        ++p;
        if (highSurrogate != 0) {
            const std::uint32_t high = highSurrogate;
            highSurrogate = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // e.g. high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            // An unpaired high surrogate becomes U+FFFD, and the current unit is then handled
            // afresh below.
            appendUtf8(out, kReplacement);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            highSurrogate = unit;
        else
            appendUtf8(out, unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit);
    }
}

void Utf16Decoder::finish(std::string& out)
{
    // A held high surrogate and a held odd byte each add one U+FFFD, and the state is reset.
    if (highSurrogate != 0)
        appendUtf8(out, kReplacement);
    if (hasOddByte)
        appendUtf8(out, kReplacement);
    highSurrogate = 0;
    hasOddByte = false;
}

bool hasHighBytes(std::string_view text)
{
    // Many bytes at a time: this runs over every loaded file and every
    // piece of a converted one.
    std::size_t i = 0;
#if defined(__SSE2__)
    const auto load = [&text](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    };
    for (; i + 64 <= text.size(); i += 64) {
        // Four 16-byte loads are ored so one movemask tests 64 bytes for a set top bit; a tail
        // under 64 falls to the 8-byte loop.
        const __m128i any = _mm_or_si128(_mm_or_si128(load(i), load(i + 16)), _mm_or_si128(load(i + 32), load(i + 48)));
        if (_mm_movemask_epi8(any) != 0)
            return true;
    }
#endif
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & kHighBits)
            return true;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    }
    return false;
}

namespace {

// Length of the well-formed UTF-8 sequence at p (1 for ASCII), or 0.
std::size_t sequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    std::size_t length;
    std::uint32_t cp;
    // C0 and C1 cannot lead, since they would only form overlong two-byte sequences.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Rejects overlong forms, values past 0x10FFFF and surrogates; e.g. E0 80 80 builds 0, which
    // is below 0x800.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Runs of ASCII, eight bytes at a time: most of any page.
        std::uint64_t word;
        // The comma does the copy before the test; whole ASCII words are skipped, and p stops at
        // the first word with a high byte.
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0))
            p += 8;
        if (p == end)
            break;
        const std::size_t length = sequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

namespace {

// The length a well-formed sequence with this lead byte has; 0 for a byte
// that cannot lead one.
std::size_t expectedLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Where the sequence that `text` ends in starts, when the end cuts it; the
// text's size when it ends whole.
std::size_t cutSequenceStart(std::string_view text)
{
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back
        // Stops at the first byte that is not a continuation; e.g. a text ending E2 82 has back 2
        // and expects 3, so the cut starts at E2.
        return expectedLength(b) > back ? text.size() - back : text.size();
    }
    return text.size();
}

}  // namespace

void Utf8Check::add(std::string_view text)
{
    if (!ok || text.empty())
        return;
    if (!carry.empty()) {
        // carry starts with a lead byte, so need is what completes it; a piece too short to
        // complete it is carried on whole.
        const std::size_t need = expectedLength(static_cast<unsigned char>(carry[0])) - carry.size();
        const std::size_t taken = std::min(need, text.size());
        carry.append(text.substr(0, taken));
        text.remove_prefix(taken);
        if (taken < need)
            return;
        ok = isValidUtf8(carry);
        carry.clear();
        if (!ok)
            return;
    }
    const std::size_t cut = cutSequenceStart(text);
    // Only the whole part is checked now; the cut tail waits in carry for the next piece.
    ok = isValidUtf8(text.substr(0, cut));
    carry.assign(text.substr(cut));
}

void Utf8Check::finish()
{
    // A sequence still cut when the input ends makes the text invalid.
    ok = ok && carry.empty();
    carry.clear();
}

std::size_t characterCount(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    std::size_t count = 0;
    while (p < end) {
        // A byte that starts no valid sequence moves on by one and still counts as a character.
        p += std::max<std::size_t>(sequenceLength(p, end), 1);
        ++count;
    }
    return count;
}

std::string withReplacementCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return out;
}

}  // namespace tabvane
