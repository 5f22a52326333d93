#pragma once

#include "records/dialect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tabvane {

// Counts the lines of a text that comes in pieces, up to an offset: the line
// (from 1) that the byte at `offset` stands on. Lines end at CR LF, LF or a
// lone CR, as records do.
class LineCounter {
public:
    explicit LineCounter(std::uint64_t offset) : offset(offset) {}
    void add(std::string_view text);
    std::size_t line() const { return lines; }

private:
    std::uint64_t offset;
    std::uint64_t seen = 0;
    std::size_t lines = 1;
    bool afterCr = false;
};

// The line (from 1) on which a quote opens a cell that is never closed, so
// that the cell runs to the end of the text; none when every quoted cell is
// closed or the dialect has no quotes.
std::optional<std::size_t> unclosedQuoteLine(std::string_view text, Dialect dialect);

}  // namespace tabvane
