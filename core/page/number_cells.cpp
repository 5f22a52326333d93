/*
 * Turns the cells of columns that have a number format or a total into the text the page shows,
 * and sums each total column's body cells. The constructor builds one plan per column up to
 * columns.reached(), but only when the column table has number work. take() is then called for
 * each held cell, and total() and leftOut() read the sums it built. Every text take() returns
 * views `shown`, so the next call overwrites it.
 */
#include "page/number_cells.h"

#include "page/html_writer.h"
#include "table/number_text.h"

namespace tabvane {
namespace {

// Numbers further from the point than this are left out of a sum, as the
// sum could not be written.
bool summable(const DecimalNumber& n)
{
    const auto size = static_cast<std::int64_t>(n.digits.size());
    return n.exponent >= -kMostWrittenDigits && size + n.exponent <= kMostWrittenDigits;
}

}  // namespace

void appendNumber(Sink& sink, const ShownNumber& number)
{
    if (number.escapeFree)
        sink.append(number.text);
    else
        appendEscaped(sink, number.text);
}

NumberCells::NumberCells(const ColumnTable& columns, const std::vector<NumberReading>& readings)
{
    if (!columns.hasNumberWork())
        return;
    plans.resize(static_cast<std::size_t>(columns.reached()));
    for (std::size_t k = 0; k < plans.size(); ++k) {
        const ColumnAttributes column = columns.column(static_cast<int>(k) + 1);
        Plan& plan = plans[k];
        plan.format = column.number;
        plan.total = column.total;
        plan.held = plan.format.has_value() || plan.total;
        // Columns beyond the survey's readings read their cells with a dot.
        plan.mark = k < readings.size() ? readings[k].mark() : DecimalMark::Dot;
        plan.affixesEscapeFree = plan.format && escapeFree(plan.format->prefix) && escapeFree(plan.format->suffix);
        totals = totals || plan.total;
    }
}

std::optional<ShownNumber> NumberCells::take(std::size_t k, std::string_view cell, bool counted)
{
    Plan& plan = plans[k];
    // Blank cells are never added to a sum or counted as left out; they show the format's empty
    // text only when it has one.
    if (isBlankCell(cell)) {
        if (!plan.format || plan.format->empty.empty())
            return std::nullopt;
        return ShownNumber{plan.format->empty, false, false};
    }
    // The quick formatter is skipped for a counted cell of a total column, because the sum needs
    // the parsed number; when it fails, the cell falls through to the full reading.
    if (plan.format && !(counted && plan.total) && formatPlainCellInto(shown, cell, plan.mark, *plan.format))
        return ShownNumber{shown.text, shown.red, plan.affixesEscapeFree};
    const std::optional<NumberParts> parts = readNumberText(cell);
    // A cell that is no number still counts against its total as left out.
    if (!parts) {
        if (counted && plan.total)
            ++plan.leftOut;
        return std::nullopt;
    }
    DecimalNumber number = decimalOf(*parts, plan.mark);
    if (counted && plan.total) {
        if (summable(number))
            plan.sum = sum(plan.sum, number);
        else
            ++plan.leftOut;
    }
    // A column with a total but no format sums the cell and writes it as it stands.
    if (!plan.format)
        return std::nullopt;
    std::optional<FormattedNumber> formatted = formatNumber(std::move(number), *plan.format, *parts);
    if (!formatted)
        return std::nullopt;
    // Moved into the member so the returned view outlives this call.
    shown = std::move(*formatted);
    return ShownNumber{shown.text, shown.red, false};
}

std::optional<FormattedNumber> NumberCells::total(std::size_t k) const
{
    // A column past the plans, or one without a total, has an empty footer cell.
    if (k >= plans.size() || !plans[k].total)
        return std::nullopt;
    const Plan& plan = plans[k];
    // Without a format the total takes the places of the most precise cell,
    // as the exact sum has them.
    return formatNumber(plan.sum, plan.format.value_or(NumberFormat{}));
}

std::vector<PageWriter::LeftOut> NumberCells::leftOut() const
{
    std::vector<PageWriter::LeftOut> out;
    for (std::size_t k = 0; k < plans.size(); ++k) {
        // Reported columns are numbered from 1.
        if (plans[k].total && plans[k].leftOut > 0)
            out.push_back({static_cast<int>(k) + 1, plans[k].leftOut});
    }
    return out;
}

}  // namespace tabvane
