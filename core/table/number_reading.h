#pragma once

#include "table/number_format.h"
#include "table/number_text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabvane {

// What one number cell tells of its column's decimal mark: "0,5" and
// "1.234,5" a comma, "1.5" and "1,234,567" a dot; "1,234" and "1.234" could
// be either.
enum class MarkEvidence : unsigned char { None, Dot, Comma, Either };

MarkEvidence markEvidence(const NumberParts& parts);

// What a plain cell tells, as markEvidence(readNumberText(cell)) does but
// without reading its parts: an optional '-', digits, and a mark with one,
// two or four and more digits after it (three could be a group). Nothing
// for any other cell, which is read whole.
std::optional<MarkEvidence> plainMarkEvidence(std::string_view cell);

// The decimal mark a column's number cells are read with, from what its
// cells tell: a comma where more cells say so than say a dot, else a dot (so
// "1,234" alone is one thousand two hundred thirty-four).
class NumberReading {
public:
    void add(MarkEvidence evidence);

    DecimalMark mark() const { return comma > dot ? DecimalMark::Comma : DecimalMark::Dot; }

    // Whether the reading was a choice: only cells that could be either, or
    // cells that disagree.
    bool ambiguous() const { return (either > 0 && comma == 0 && dot == 0) || (comma > 0 && dot > 0); }

    bool operator==(const NumberReading&) const = default;

private:
    std::size_t dot = 0;
    std::size_t comma = 0;
    std::size_t either = 0;
};

}  // namespace tabvane
