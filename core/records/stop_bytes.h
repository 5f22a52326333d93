#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabvane {

// A small set of bytes to stop at, and the search for the first of them:
// the scanner's inner loop. On x86-64 it tests sixteen bytes at a time
// (SSE2 is always there); elsewhere it looks each byte up in a table.
class StopBytes {
public:
    static constexpr std::size_t kMost = 8;

    // `table[b]` is true for the bytes to stop at; at most kMost of them go
    // into the sixteen-byte test, and a larger set is searched by table.
    explicit StopBytes(const std::array<bool, 256>& table) : table(table)
    {
        for (std::size_t b = 0; b < table.size(); ++b) {
            if (table[b] && count < kMost)
                bytes[count] = static_cast<unsigned char>(b);
            count += table[b] ? 1 : 0;
        }
#if defined(__SSE2__)
        for (std::size_t i = 0; i < kMost; ++i)  // the unused slots repeat the first byte
            wide[i] = _mm_set1_epi8(static_cast<char>(bytes[i < count ? i : 0]));
#endif
    }

    bool contains(unsigned char b) const
    {
        return table[b];
    }

    // Whether the sixteen-byte test serves this set (mask16 may be used).
    bool wide16() const
    {
#if defined(__SSE2__)
        return count > 0 && count <= kMost;
#else
        return false;
#endif
    }

#if defined(__SSE2__)
    // Bit i set where from[i] is a stop byte, for the sixteen bytes at
    // `from`; only where wide16().
    unsigned mask16(const unsigned char* from) const
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i hits = _mm_cmpeq_epi8(block, wide[0]);
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[1]));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[2]));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[3]));
        if (count > 4) {
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[4]));
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[5]));
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[6]));
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wide[7]));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    }
#endif

    // The first stop byte in [from, to), or `to`.
    const unsigned char* find(const unsigned char* from, const unsigned char* to) const
    {
#if defined(__SSE2__)
        if (wide16()) {
            for (; to - from >= 16; from += 16) {
                if (const unsigned mask = mask16(from); mask != 0)
                    return from + __builtin_ctz(mask);
            }
        }
#endif
        while (from < to && !table[*from])
            ++from;
        return from;
    }

private:
    std::array<bool, 256> table;
    std::array<unsigned char, kMost> bytes{};
    std::size_t count = 0;
#if defined(__SSE2__)
    __m128i wide[kMost];
#endif
};

}  // namespace tabvane
