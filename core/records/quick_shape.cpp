#include "records/quick_shape.h"

#include <algorithm>
#include <cstring>

namespace tabvane {
namespace {

// Delimiters in [from, to).
std::size_t countIn(const char* from, const char* to, char delimiter)
{
    std::size_t delimiters = 0;
    // A plain loop over a local count, which the compiler turns into vector
    // compares; 8-bit partial counts keep the vectors wide.
    const auto length = static_cast<std::size_t>(to - from);
    for (std::size_t at = 0; at < length;) {
        const std::size_t block = std::min<std::size_t>(length - at, 255);
        unsigned char partial = 0;
        for (std::size_t i = 0; i < block; ++i)
            partial += static_cast<unsigned char>(from[at + i] == delimiter);
        delimiters += partial;
        at += block;
    }
    return delimiters;
}

const char* findCr(const char* from, const char* to)
{
    return static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(to - from)));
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
        // A line is counted once: up to its first CR where it has one.
        const char* cr = findCr(p, line);
        if (cr == nullptr) {
            delimiters += countIn(p, line, delimiter);
            open = open || line > p;
        } else {
            // CR LF, and lone CRs, end records too.
            do {
                delimiters += countIn(p, cr, delimiter);
                endRecord();
                p = cr + 1;
                if (p == line && lf != nullptr) {
                    p = lf + 1;  // CR LF: one break
                    break;
                }
            } while ((cr = findCr(p, line)) != nullptr);
            if (p > line)
                continue;
            if (p == end) {
                afterCr = true;
                break;
            }
            delimiters += countIn(p, line, delimiter);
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
