// The least work the classic page of a ';' table takes: the table mapped
// into memory, each stop (a ';', a line's end, a character to escape) found
// sixteen bytes at a time with SSE2, the page gathered in one buffer and
// written with write(2). No look, no code page, no quotes: the page of the
// default look for a table that needs none of them. bench/floor_rounds.py
// runs it beside tabvane-convert and checks that its page is the
// converter's, byte for byte.
//   floor_probe TABLE OUT   (the page's title is TABLE as given)
//   floor_probe - OUT       (standard input, read in pieces as a pipe must be)
//   floor_probe TABLE OUT numbers
// The second form also writes each plain number cell ("-1234.5") as the
// format "en, two places, negatives red" does, read in the same pass: the
// least a formatted page takes (bench/number_formats.sh).
#include <emmintrin.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Not exactly 1 MiB: this kernel writes aligned pieces of that size slowly.
constexpr std::size_t kBuffer = 1000 * 1000;
constexpr std::size_t kSlack = 64;  // room for a copy of 16 bytes past the end of a short one
char buffer[kBuffer + kSlack];
std::size_t used = 0;
int output = -1;

void writeAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(output, data, size);
        if (written <= 0) {
            std::perror("write");
            std::exit(1);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void put(std::string_view text)
{
    if (used + text.size() > kBuffer) {
        writeAll(buffer, used);
        used = 0;
        if (text.size() > kBuffer) {
            writeAll(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer + used, text.data(), text.size());
    used += text.size();
}

// The next ';', line feed, carriage return, '&', '<', '>' or '"' from `p`.
const char* nextStop(const char* p, const char* end)
{
    const __m128i semicolon = _mm_set1_epi8(';');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i less = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, semicolon), _mm_cmpeq_epi8(v, lineFeed)),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, carriageReturn), _mm_cmpeq_epi8(v, ampersand))),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, less), _mm_cmpeq_epi8(v, greater)),
                                      _mm_cmpeq_epi8(v, quote)));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
    while (p < end && std::strchr(";\n\r&<>\"", *p) == nullptr)
        ++p;
    return p;
}

// A cell's text up to its stop: a short one in one 16-byte copy, which the
// slack of both sides allows.
void putCell(const char* p, const char* stop, const char* end)
{
    const auto size = static_cast<std::size_t>(stop - p);
    if (size <= 16 && end - p >= 16 && used + 16 <= kBuffer) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + used),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        used += size;
        return;
    }
    put(std::string_view(p, size));
}

// A cell `-?digits(.digits)?` of up to 18 digits in "en" with two places
// and red negatives; false for any other cell.
bool putNumber(const char* p, const char* stop)
{
    const bool minus = p < stop && *p == '-';
    p += minus ? 1 : 0;
    const char* const start = p;
    std::uint64_t integer = 0;
    for (; p < stop && static_cast<unsigned char>(*p - '0') < 10; ++p)
        integer = integer * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p == start || p - start > 16)
        return false;
    unsigned places[3] = {0, 0, 0};
    if (p < stop) {
        if (*p++ != '.' || p == stop)
            return false;
        for (std::size_t i = 0; p < stop; ++p, ++i) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p - '0'));
            if (digit >= 10)
                return false;
            if (i < 3)
                places[i] = digit;
        }
    }
    // Half away from zero on the digits: only the third place decides.
    const std::uint64_t cents = integer * 100 + places[0] * 10 + places[1] + (places[2] >= 5 ? 1 : 0);
    char text[48];
    char* at = text + sizeof text;
    std::uint64_t rest = cents / 100;
    const auto fraction = static_cast<unsigned>(cents % 100);
    *--at = static_cast<char>('0' + fraction % 10);
    *--at = static_cast<char>('0' + fraction / 10);
    *--at = '.';
    for (int group = 0;; ++group) {
        if (group == 3) {
            *--at = ',';
            group = 0;
        }
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
        if (rest == 0)
            break;
    }
    const bool negative = minus && cents != 0;
    if (negative) {
        *--at = '-';
        put("<FONT COLOR=\"#CC0000\">");
    }
    put(std::string_view(at, static_cast<std::size_t>(text + sizeof text - at)));
    if (negative)
        put("</FONT>");
    return true;
}

void putEscaped(std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            put("&amp;");
            break;
        case '<':
            put("&lt;");
            break;
        case '>':
            put("&gt;");
            break;
        case '"':
            put("&quot;");
            break;
        default:
            put(std::string_view(&c, 1));
        }
    }
}

constexpr std::string_view rowStart = "  <TR>\r\n    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">";
constexpr std::string_view rowEnd = "</FONT></TD>\r\n  </TR><!- TABVANE0 -->\r\n";
constexpr std::string_view between = "</FONT></TD>\r\n    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">";

// The rows of the text from `p` to `end`.
void putRows(const char* p, const char* const end, bool numbers)
{
    while (p < end) {
        put(rowStart);
        for (;;) {
            const char* stop = nextStop(p, end);
            if (!numbers || !putNumber(p, stop))
                putCell(p, stop, end);
            p = stop;
            if (p == end) {
                put(rowEnd);
                break;
            }
            const char c = *p++;
            if (c == ';') {
                put(between);
            } else if (c == '\n' || (c == '\r' && p < end && *p == '\n')) {
                p += c == '\r' ? 1 : 0;
                put(rowEnd);
                break;
            } else {
                putEscaped(std::string_view(&c, 1));
            }
        }
    }
}

// A pipe cannot be mapped: it is read in pieces into one buffer, each
// piece's whole lines written as they come and the rest kept for the next.
bool putPipedRows(int input, bool numbers)
{
    ::fcntl(input, F_SETPIPE_SZ, 1 << 20);  // fewer turns between the writer and this reader
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    static char piece[kPiece + kSlack];
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(input, piece + held, kPiece - held);
        if (got < 0)
            return false;
        if (got == 0) {
            putRows(piece, piece + held, numbers);
            return true;
        }
        held += static_cast<std::size_t>(got);
        const char* lineEnd = static_cast<const char*>(::memrchr(piece, '\n', held));
        if (lineEnd == nullptr) {
            if (held == kPiece)
                return false;  // a line longer than a piece: not what this probe is for
            continue;
        }
        const char* const rest = lineEnd + 1;
        putRows(piece, rest, numbers);
        held -= static_cast<std::size_t>(rest - piece);
        std::memmove(piece, rest, held);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool numbers = argc == 4 && std::string_view(argv[3]) == "numbers";
    if (argc != 3 && !numbers) {
        std::fprintf(stderr, "usage: floor_probe TABLE OUT [numbers]\n");
        return 2;
    }
    const bool piped = std::string_view(argv[1]) == "-";
    const int input = piped ? 0 : ::open(argv[1], O_RDONLY);
    struct stat facts {};
    if (input < 0 || ::fstat(input, &facts) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(facts.st_size);
    const char* data =
        piped || size == 0 ? "" : static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, input, 0));
    if (data == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0) {
        std::perror(argv[2]);
        return 1;
    }

    put("<HTML>\r\n<HEAD>\r\n<TITLE>");
    putEscaped(argv[1]);
    put("</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n");
    if (!piped) {
        putRows(data, data + size, numbers);
    } else if (!putPipedRows(input, numbers)) {
        std::perror("read");
        return 1;
    }
    put(" </TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    writeAll(buffer, used);
    return ::close(output) == 0 ? 0 : 1;
}
