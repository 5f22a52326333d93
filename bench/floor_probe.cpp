// The least work the classic page of a ';' table takes: the table read in
// pieces, each stop (a ';', a line's end, a character to escape) found
// sixteen bytes at a time with SSE2, the page gathered in one buffer and
// written with write(2). No look, no code page, no quotes: the page of the
// default look for a table that needs none of them. bench/floor_rounds.py
// runs it beside tabvane-convert and checks that its page is the
// converter's, byte for byte.
//   floor_probe TABLE OUT   (the page's title is TABLE as given)
//   floor_probe - OUT       (standard input, a pipe as a rule)
//   floor_probe TABLE OUT numbers
//   floor_probe TABLE OUT modern
// The "numbers" form also writes each plain number cell ("-1234.5") as the
// format "en, two places, negatives red" does, read in the same pass: the
// least a formatted page takes (bench/number_formats.sh). The "modern" form
// writes the modern page of the default look in English (--format modern
// --lang en), its columns counted in a first pass over the table, as
// the page's style rules name each column before the rows.
#include <emmintrin.h>
#include <fcntl.h>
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

// What a page puts around its cells: before the first, between two (the
// nth before cell n + 1), after the last.
constexpr std::size_t kColumns = 64;
struct Markup {
    std::string_view rowStart;
    std::string_view between[kColumns];
    std::string_view rowEnd;
};
Markup markup;

void putRows(const char* p, const char* const end, bool numbers)
{
    while (p < end) {
        put(markup.rowStart);
        for (std::size_t column = 0;;) {
            const char* stop = nextStop(p, end);
            if (!numbers || !putNumber(p, stop))
                putCell(p, stop, end);
            p = stop;
            if (p == end) {
                put(markup.rowEnd);
                break;
            }
            const char c = *p++;
            if (c == ';') {
                if (++column == kColumns) {
                    std::fprintf(stderr, "floor_probe: more than %zu columns\n", kColumns);
                    std::exit(1);
                }
                put(markup.between[column - 1]);
            } else if (c == '\n' || (c == '\r' && p < end && *p == '\n')) {
                p += c == '\r' ? 1 : 0;
                put(markup.rowEnd);
                break;
            } else {
                putEscaped(std::string_view(&c, 1));
            }
        }
    }
}

// The most cells a line of the table has: its ';' counted sixteen bytes at
// a time, line by line.
std::size_t mostCells(const char* p, const char* const end)
{
    const __m128i semicolon = _mm_set1_epi8(';');
    std::size_t most = 0;
    while (p < end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const stop = lineEnd != nullptr ? lineEnd : end;
        std::size_t cells = 1;
        for (; stop - p >= 16; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            cells += static_cast<std::size_t>(
                __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, semicolon)))));
        }
        for (; p < stop; ++p)
            cells += *p == ';' ? 1 : 0;
        most = cells > most ? cells : most;
        p = stop + 1;
    }
    return most;
}

// The modern page's start, up to its first row: a style rule for each of
// `columns` columns; its cells each name their column.
void putModernStart(const char* title, std::size_t columns)
{
    static char cellOpens[kColumns][24];
    for (std::size_t n = 0; n < kColumns; ++n) {
        const int size = std::snprintf(cellOpens[n], sizeof cellOpens[n], "<td class=\"c%zu\">", n + 2);
        markup.between[n] = std::string_view(cellOpens[n], static_cast<std::size_t>(size));
    }
    markup.rowStart = "<tr><td class=\"c1\">";
    markup.rowEnd = "</tr>\r\n";
    put("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>");
    putEscaped(title);
    put("</title>\r\n<style>\r\nbody{background-color:#ffffff}\r\n"
        "table.tabvane{margin-left:auto;margin-right:auto}\r\n");
    for (std::size_t n = 1; n <= columns; ++n) {
        char rule[96];
        const int size =
            std::snprintf(rule, sizeof rule,
                          "table.tabvane .c%zu{text-align:left;font-family:\"Arial\";font-size:medium}\r\n", n);
        put(std::string_view(rule, static_cast<std::size_t>(size)));
    }
    put("div.tabvane-box{overflow:auto}\r\n@media screen and (prefers-color-scheme:dark){\r\n"
        "body{background-color:#121212;color:#e8e8e8}\r\ntable.tabvane a{color:#8ab4f8}\r\n}\r\n"
        "@media print{\r\ndiv.tabvane-box{overflow:visible;max-height:none}\r\n"
        "table.tabvane>thead{display:table-header-group}\r\ntable.tabvane>*>tr{break-inside:avoid}\r\n}\r\n"
        "</style>\r\n</head>\r\n<body>\r\n"
        "<div class=\"tabvane-box\" role=\"region\" tabindex=\"0\" aria-label=\"");
    putEscaped(title);
    put("\">\r\n<table class=\"tabvane\">\r\n<tbody>\r\n");
}

void putClassicStart(const char* title)
{
    markup.rowStart = "  <TR>\r\n    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">";
    markup.rowEnd = "</FONT></TD>\r\n  </TR><!- TABVANE0 -->\r\n";
    for (std::string_view& between : markup.between)
        between = "</FONT></TD>\r\n    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">";
    put("<HTML>\r\n<HEAD>\r\n<TITLE>");
    putEscaped(title);
    put("</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n");
}

// The table, read in pieces into one buffer (a pipe cannot be mapped, and
// on these machines the faults of a mapped file cost more than reading it):
// each piece's whole lines handed to `take` as they come, the rest kept for
// the next. False when the input cannot be read.
template <typename Take>
bool forEachPiece(int input, Take take)
{
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    static char piece[kPiece + kSlack];
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(input, piece + held, kPiece - held);
        if (got < 0)
            return false;
        if (got == 0) {
            take(piece, piece + held);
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
        take(piece, rest);
        held -= static_cast<std::size_t>(rest - piece);
        std::memmove(piece, rest, held);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool numbers = argc == 4 && std::string_view(argv[3]) == "numbers";
    const bool modern = argc == 4 && std::string_view(argv[3]) == "modern";
    if (argc != 3 && !numbers && !modern) {
        std::fprintf(stderr, "usage: floor_probe TABLE OUT [numbers | modern]\n");
        return 2;
    }
    const bool piped = std::string_view(argv[1]) == "-";
    if (modern && piped) {
        std::fprintf(stderr, "floor_probe: the modern page is probed from a file only\n");
        return 2;
    }
    const int input = piped ? 0 : ::open(argv[1], O_RDONLY);
    if (input < 0) {
        std::perror(argv[1]);
        return 1;
    }
    if (piped)
        ::fcntl(input, F_SETPIPE_SZ, 1 << 20);  // fewer turns between the writer and this reader
    output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0) {
        std::perror(argv[2]);
        return 1;
    }

    if (modern) {
        std::size_t most = 0;
        const bool counted = forEachPiece(input, [&most](const char* p, const char* end) {
            const std::size_t cells = mostCells(p, end);
            most = cells > most ? cells : most;
        });
        if (!counted || ::lseek(input, 0, SEEK_SET) != 0) {
            std::perror(argv[1]);
            return 1;
        }
        putModernStart(argv[1], most);
    } else {
        putClassicStart(argv[1]);
    }
    if (!forEachPiece(input, [numbers](const char* p, const char* end) { putRows(p, end, numbers); })) {
        std::perror(argv[1]);
        return 1;
    }
    put(modern ? "</tbody>\r\n</table>\r\n</div>\r\n</body>\r\n</html>\r\n" : " </TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    writeAll(buffer, used);
    return ::close(output) == 0 ? 0 : 1;
}
