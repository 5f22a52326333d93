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
    QuickShapeCounter counter(dialect);
    counter.add(text);
    return counter.shape();
}

// No separator: count '\n', which a record cannot hold.
QuickShapeCounter::QuickShapeCounter(Dialect dialect) : delimiter(dialect.separator == '\0' ? '\n' : dialect.separator)
{
}

void QuickShapeCounter::endRecord()
{
    ++counted.records;
    counted.widest = std::max(counted.widest, 1 + delimiters);
    delimiters = 0;
    open = false;
}

void QuickShapeCounter::add(std::string_view piece)
{
    if (piece.empty())
        return;
    const char* p = piece.data();
    const char* const end = p + piece.size();
    if (afterCr && *p == '\n')
        ++p;  // the LF of a CR LF whose record ended with the piece before
    afterCr = false;
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* line = lf != nullptr ? lf : end;
        const Counts counts = countIn(p, line, delimiter);
        if (counts.crs == 0) {
            delimiters += counts.delimiters;
            open = open || line > p;
        } else {
            // CR LF, and lone CRs, end records too.
            const char* cr;
            while ((cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(line - p))))) {
                delimiters += countIn(p, cr, delimiter).delimiters;
                endRecord();
                p = cr + 1;
                if (p == line && lf != nullptr) {
                    p = lf + 1;  // CR LF: one break
                    break;
                }
            }
            if (p > line)
                continue;
            if (p == end) {
                afterCr = true;
                break;
            }
            delimiters += countIn(p, line, delimiter).delimiters;
            open = open || line > p;
        }
        if (lf == nullptr)
            break;
        endRecord();
        p = lf + 1;
    }
}

TableShape QuickShapeCounter::shape() const
{
    TableShape shape = counted;
    if (open || delimiters > 0) {
        ++shape.records;
        shape.widest = std::max(shape.widest, 1 + delimiters);
    }
    return shape;
}

}  // namespace tabvane
