/*
 * Turns number cells into evidence of their column's decimal mark and counts it. markEvidence
 * judges a cell's read parts, plainMarkEvidence judges a plain cell straight from its text, and
 * NumberReading::add tallies each verdict so that the column's mark can be chosen from the counts.
 */
#include "table/number_reading.h"

namespace tabvane {

MarkEvidence markEvidence(const NumberParts& parts)
{
    if (parts.mark != 0)
        return parts.mark == ',' ? MarkEvidence::Comma : MarkEvidence::Dot;
    // Two or more groups cannot be a decimal part, so "1,234,567" says dot; a single group such as
    // "1,234" says either.
    const bool several = parts.groups >= 2;
    // Groups of a mark say the decimals use the other one.
    if (parts.separator == ",")
        return several ? MarkEvidence::Dot : MarkEvidence::Either;
    if (parts.separator == ".")
        return several ? MarkEvidence::Comma : MarkEvidence::Either;
    return MarkEvidence::None;
}

std::optional<MarkEvidence> plainMarkEvidence(std::string_view cell)
{
    const auto digits = [&cell](std::size_t from) {
        std::size_t at = from;
        while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9')
            ++at;
        return at;
    };
    const std::size_t start = cell.starts_with('-') ? 1 : 0;
    const std::size_t lead = digits(start);
    if (lead == start)
        return std::nullopt;
    if (lead == cell.size())
        return MarkEvidence::None;
    const char mark = cell[lead];
    const std::size_t end = digits(lead + 1);
    const std::size_t fraction = end - lead - 1;
    // Three digits after the mark could be one group, so such a cell goes to the full reading, as
    // does any other mark or trailing text.
    if ((mark != '.' && mark != ',') || end != cell.size() || fraction == 0 || fraction == 3)
        return std::nullopt;
    return mark == ',' ? MarkEvidence::Comma : MarkEvidence::Dot;
}

void NumberReading::add(MarkEvidence evidence)
{
    switch (evidence) {
    case MarkEvidence::Dot:
        ++dot;
        break;
    case MarkEvidence::Comma:
        ++comma;
        break;
    case MarkEvidence::Either:
        ++either;
        break;
    case MarkEvidence::None:
        break;
    }
}

}  // namespace tabvane
