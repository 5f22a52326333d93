#pragma once

#include "page/page_writer.h"
#include "page/sink.h"
#include "table/column_table.h"
#include "table/decimal_number.h"
#include "table/held_text.h"
#include "table/number_formatting.h"
#include "table/number_reading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// A number cell as its column writes it. `text` stays valid until the next
// take(); `escapeFree` when it holds no byte that needs a character
// reference (digits, marks and signs around an affix that has none).
struct ShownNumber {
    std::string_view text;
    bool red = false;
    bool escapeFree = false;
};

// Appends a shown number, escaped where it may need it.
void appendNumber(Sink& sink, const ShownNumber& number);

// What the pages do with the number cells of columns with a number format
// or a total: each cell of such a column is held until it ends, then written
// in the column's format and added to its total.
class NumberCells {
public:
    // Columns 1..columns.reached() may have work; `readings` gives their
    // decimal marks (a dot where it has none).
    NumberCells(const ColumnTable& columns, const std::vector<NumberReading>& readings);

    bool any() const { return !plans.empty(); }
    // Whether cell k (of column k + 1) is to be held until it ends.
    bool holds(std::size_t k) const { return k < plans.size() && plans[k].held; }

    // Cell k as its column writes it (nothing: as it stands), counted in the
    // column's total when `counted` (a body row's cell).
    std::optional<ShownNumber> take(std::size_t k, std::string_view cell, bool counted);

    bool hasTotals() const { return totals; }
    // The footer's cell of column k + 1: its total, or nothing when it has none.
    std::optional<FormattedNumber> total(std::size_t k) const;
    std::vector<PageWriter::LeftOut> leftOut() const;

private:
    struct Plan {
        std::optional<NumberFormat> format;
        DecimalMark mark = DecimalMark::Dot;
        bool total = false;
        bool held = false;
        bool affixesEscapeFree = false;  // the format's prefix and suffix
        DecimalNumber sum;
        std::uint64_t leftOut = 0;
    };
    std::vector<Plan> plans;  // empty when no column has work
    FormattedNumber shown;  // the last cell taken, its room kept
    bool totals = false;
};

// A held cell's text, with the largest a cell can be and still be taken as
// a number: a longer one is written as it stands.
using HeldCell = HeldText<8192>;

}  // namespace tabvane
