#include "table/number_reading.h"

namespace tabvane {

MarkEvidence markEvidence(const NumberParts& parts)
{
    if (parts.mark != 0)
        return parts.mark == ',' ? MarkEvidence::Comma : MarkEvidence::Dot;
    const bool several = parts.groups >= 2;
    // Groups of a mark say the decimals use the other one.
    if (parts.separator == ",")
        return several ? MarkEvidence::Dot : MarkEvidence::Either;
    if (parts.separator == ".")
        return several ? MarkEvidence::Comma : MarkEvidence::Either;
    return MarkEvidence::None;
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
