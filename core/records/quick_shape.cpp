#include "records/quick_shape.h"

#include <algorithm>
#include <cstring>

namespace tabvane {
namespace {

// Delimiters in [from, to), and whether a CR is among them.
struct Counts {
    std::size_t delimiters = 0;
    std::size_t crs = 0;  // 0 or 1
};

Counts countIn(const char* from, const char* to, char delimiter)
{
    Counts counts;
    // A plain loop over a local count, which the compiler turns into vector
    // compares; 8-bit partial counts keep the vectors wide.
    const auto length = static_cast<std::size_t>(to - from);
    for (std::size_t at = 0; at < length;) {
        const std::size_t block = std::min<std::size_t>(length - at, 255);
        unsigned char partial = 0;
        for (std::size_t i = 0; i < block; ++i)
            partial += static_cast<unsigned char>(from[at + i] == delimiter);
        counts.delimiters += partial;
        at += block;
    }
    counts.crs = std::memchr(from, '\r', static_cast<std::size_t>(to - from)) != nullptr ? 1 : 0;
    return counts;
}

}  // namespace

TableShape quickTableShape(std::string_view text, Dialect dialect)
{
    if (dialect.quoted)
        return tableShape(text, dialect);
    // No separator: count '\n', which a text cannot hold as a separator.
    const char delimiter = dialect.separator == '\0' ? '\n' : dialect.separator;
    TableShape shape;
    const auto add = [&shape](std::size_t cells) {
        ++shape.records;
        shape.widest = std::max(shape.widest, cells);
    };
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* line = lf != nullptr ? lf : end;
        // The text before LF or CR LF, or before the end of the text.
        const char* content = lf != nullptr && line > p && line[-1] == '\r' ? line - 1 : line;
        const Counts counts = countIn(p, content, delimiter);
        if (counts.crs == 0) {
            add(1 + counts.delimiters);
        } else {
            // Lone CRs end records too; after the last one, a record follows
            // when a line break ends it or text is left.
            for (const char* cr;
                 (cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(content - p))));) {
                add(1 + countIn(p, cr, delimiter).delimiters);
                p = cr + 1;
            }
            if (p < content || lf != nullptr)
                add(1 + countIn(p, content, delimiter).delimiters);
        }
        p = line + 1;
    }
    return shape;
}

}  // namespace tabvane
