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
    return index == kResetSizeIndex ? std::string_view("+0") : sizeChoiceText(index);
}

void ColumnTable::reach(int column)
{
    if (column < 1)
        throw std::out_of_range("column numbers start at 1");
    const auto n = static_cast<std::size_t>(column);
    if (colalign.size() >= n)
        return;
    // Columns that come to be stored take what they showed so far.
    const auto resetEnd = static_cast<std::size_t>(std::min(column, resetColumns));
    const std::size_t from = colalign.size();
    colalign.resize(n, AlignLeft);
    colface.resize(n);
    colsize.resize(n, 0);
    colbold.resize(n, 0);
    colitalic.resize(n, 0);
    for (std::size_t i = from; i < resetEnd; ++i) {
        colsize[i] = kResetSizeIndex;
        colface[i] = kResetFace;
    }
}

void ColumnTable::reset(int n)
{
    if (n < 1)
        return;
    // Only stored columns are touched; those above them read as reset.
    const auto stored = std::min(static_cast<std::size_t>(n), colalign.size());
    for (std::size_t i = 0; i < stored; ++i) {
        colsize[i] = kResetSizeIndex;
        colface[i] = kResetFace;
        colalign[i] = AlignLeft;
    }
    resetColumns = std::max(resetColumns, n);
}

void ColumnTable::setAlign(int column, std::int32_t align)
{
    reach(column);
    colalign[column - 1] = align;
}

void ColumnTable::setSize(int column, std::int32_t sizeIndex)
{
    reach(column);
    colsize[column - 1] = sizeIndex;
}

void ColumnTable::setBold(int column, bool on)
{
    reach(column);
    colbold[column - 1] = on ? 1 : 0;
}

void ColumnTable::setItalic(int column, bool on)
{
    reach(column);
    colitalic[column - 1] = on ? 1 : 0;
}

void ColumnTable::setFace(int column, std::string face)
{
    reach(column);
    colface[column - 1] = std::move(face);
}

ColumnAttributes ColumnTable::readColumn(int column)
{
    reach(column);
    if (colface[column - 1].empty())
        colface[column - 1] = kResetFace;
    return this->column(column);
}

ColumnAttributes ColumnTable::column(int column) const
{
    if (column < 1)
        return {};
    if (column > reached())
        return column <= resetColumns ? resetAttributes() : ColumnAttributes{};
    const auto i = static_cast<std::size_t>(column - 1);
    return {colalign[i], colface[i], colsize[i], colbold[i] != 0, colitalic[i] != 0};
}

}  // namespace tabvane
