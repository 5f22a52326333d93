/*
 * Keeps per-column attributes in a vector that grows only when a column is set or read for the
 * panel. reach grows it and gives each newly stored column within resetColumns the reset size and
 * face, so storing a column does not change what it shows. reset changes the stored columns and
 * raises resetColumns for the columns above them. column reads without storing anything, falling
 * back to reset or start values.
 */
#include "table/column_table.h"

#include <algorithm>
#include <stdexcept>

namespace tabvane {

std::string_view sizeChoiceText(int index)
{
    if (index < 0 || index >= kSizeChoiceCount)
        return {};
    return kSizeChoices[index];
}

std::string_view sizeAttributeText(int index)
{
    // Index 4, the "0" step, becomes "+0"; other indices pass through, and out-of-range ones give
    // empty text.
    return index == kResetSizeIndex ? std::string_view("+0") : sizeChoiceText(index);
}

void ColumnTable::reach(int column)
{
    // Every setter and readColumn goes through here, so each throws for a column below 1.
    if (column < 1)
        throw std::out_of_range("column numbers start at 1");
    const auto n = static_cast<std::size_t>(column);
    if (stored.size() >= n)
        return;
    // Columns that come to be stored take what they showed so far.
    const auto resetEnd = static_cast<std::size_t>(std::min(column, resetColumns));
    const std::size_t from = stored.size();
    stored.resize(n);
    for (std::size_t i = from; i < resetEnd; ++i) {
        stored[i].size = kResetSizeIndex;
        stored[i].face = kResetFace;
    }
}

void ColumnTable::reset(int n)
{
    if (n < 1)
        return;
    // Only stored columns are touched; those above them read as reset.
    const auto touched = std::min(static_cast<std::size_t>(n), stored.size());
    for (std::size_t i = 0; i < touched; ++i) {
        stored[i].size = kResetSizeIndex;
        stored[i].face = kResetFace;
        stored[i].align = AlignLeft;
    }
    // The larger reach is kept, so a later, smaller reset does not undo an earlier one above it.
    resetColumns = std::max(resetColumns, n);
}

ColumnAttributes& ColumnTable::at(int column)
{
    reach(column);
    return stored[static_cast<std::size_t>(column - 1)];
}

void ColumnTable::setAlign(int column, std::int32_t align)
{
    at(column).align = align;
}

void ColumnTable::setSize(int column, std::int32_t sizeIndex)
{
    at(column).size = sizeIndex;
}

void ColumnTable::setBold(int column, bool on)
{
    at(column).bold = on;
}

void ColumnTable::setItalic(int column, bool on)
{
    at(column).italic = on;
}

void ColumnTable::setFace(int column, std::string face)
{
    at(column).face = std::move(face);
}

void ColumnTable::setNumberFormat(int column, std::optional<NumberFormat> format)
{
    at(column).number = std::move(format);
}

void ColumnTable::setTotal(int column, bool on)
{
    at(column).total = on;
}

bool ColumnTable::hasNumberWork() const
{
    return std::any_of(stored.begin(), stored.end(),
                       [](const ColumnAttributes& c) { return c.number.has_value() || c.total; });
}

ColumnAttributes ColumnTable::readColumn(int column)
{
    ColumnAttributes& attributes = at(column);
    // The column is stored through at, so the filled-in face stays stored.
    if (attributes.face.empty())
        attributes.face = kResetFace;
    return attributes;
}

ColumnAttributes ColumnTable::column(int column) const
{
    if (column < 1)
        return {};
    // A column past the stored ones is not stored here; it reads as reset only up to resetColumns.
    if (column > reached())
        return column <= resetColumns ? resetAttributes() : ColumnAttributes{};
    return stored[static_cast<std::size_t>(column - 1)];
}

}  // namespace tabvane
