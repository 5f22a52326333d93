/*
 * Keeps each column's look in five parallel vectors indexed by column number minus one; reach is
 * the only place they grow, and it grows all five together. The setters and readColumn grow the
 * table on demand, while column only reads and returns default attributes outside 1..reached().
 */
#include "column_table.h"

#include <stdexcept>

namespace tabvane {

std::string_view sizeChoiceText(int index)
{
    if (index < 0 || index >= kSizeChoiceCount)
        return {};
    return kSizeChoices[index];
}

// Throws for a column below 1; otherwise grows every vector to `column` entries, with new entries
// left aligned, size, bold and italic 0 and an empty face. It never shrinks the table.
void ColumnTable::reach(int column)
{
    if (column < 1)
        throw std::out_of_range("column numbers start at 1");
    const auto n = static_cast<std::size_t>(column);
    if (colalign.size() >= n)
        return;
    colalign.resize(n, AlignLeft);
    colface.resize(n);
    colsize.resize(n, 0);
    colbold.resize(n, 0);
    colitalic.resize(n, 0);
}

// Sets columns 1..n to kResetSizeIndex, kResetFace and left alignment; bold, italic and any column
// past n keep their values, and an n below 1 does nothing.
void ColumnTable::reset(int n)
{
    if (n < 1)
        return;
    reach(n);
    for (int i = 0; i < n; ++i) {
        colsize[i] = kResetSizeIndex;
        colface[i] = kResetFace;
        colalign[i] = AlignLeft;
    }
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
    if (column < 1 || column > reached())
        return {};
    const auto i = static_cast<std::size_t>(column - 1);
    return {colalign[i], colface[i], colsize[i], colbold[i] != 0, colitalic[i] != 0};
}

}  // namespace tabvane
