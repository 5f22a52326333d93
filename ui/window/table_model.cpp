/*
 * Presents a tabvane::Conversion's input as a Qt table. reload rebuilds a RecordIndex over the
 * input text and dialect and picks a code page codec unless the input is UTF-8. The row and column
 * counts come from that index, and cells are fetched one row at a time through a mutable
 * single-row cache. Alignment and font for each column come from conversion.columns();
 * looksChanged tells views to fetch them again.
 */
#include "window/table_model.h"

#include "conversion/conversion.h"
#include "pane/code_page_codec.h"

#include <QFont>

#include <limits>

TableModel::TableModel(const tabvane::Conversion& conversion, QObject* parent)
    : QAbstractTableModel(parent), conversion(conversion)
{
    // Reloading here makes the counts valid before any view attaches to the model.
    reload();
}

void TableModel::reload()
{
    // The reset brackets the rebuild so attached views drop every index. The row cache must be
    // emptied too, because its row number refers to the old table.
    beginResetModel();
    const tabvane::InputText& input = conversion.input();
    records = tabvane::RecordIndex(input.text(), conversion.dialect());
    codec = input.facts().utf8 ? nullptr : CodePageCodec::find(input.codePage());
    cachedRow = -1;
    cachedCells.clear();
    endResetModel();
}

void TableModel::looksChanged()
{
    // index(0, 0) is only valid when there is at least one row and one column, so dataChanged is
    // skipped for an empty table.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole, Qt::FontRole});
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

namespace {

// Qt counts rows and columns as int; a larger size_t count is clamped to INT_MAX instead of
// wrapping negative.
int countOf(std::size_t n)
{
    return n > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(n);
}

}  // namespace

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : countOf(records.records());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : countOf(records.widest());
}

QString TableModel::cellText(int row, int column) const
{
    // Views ask for the cells of one row in turn, so the whole row is split once and reused until
    // another row is asked for.
    if (row != cachedRow) {
        cachedCells = records.cells(static_cast<std::size_t>(row));
        cachedRow = row;
    }
    // Records shorter than the widest one show empty cells in their missing columns.
    if (column >= static_cast<int>(cachedCells.size()))
        return {};
    const std::string& cell = cachedCells[static_cast<std::size_t>(column)];
    if (codec == nullptr)
        return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    std::string utf8;
    codec->toUtf8(cell, utf8);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Column looks are numbered from 1, so Qt column 0 reads look 1.
    const tabvane::ColumnAttributes look = conversion.columns().column(index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment across = look.align == tabvane::AlignRight    ? Qt::AlignRight
                                     : look.align == tabvane::AlignCenter ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
        // Every cell is centred vertically; only the horizontal part follows the column's look.
        return static_cast<int>(across | Qt::AlignVCenter);
    }
    case Qt::FontRole: {
        QFont font;
        if (!look.face.empty())
            font.setFamilies({QString::fromStdString(look.face)});
        font.setBold(look.bold);
        font.setItalic(look.italic);
        return font;
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Both orientations show 1-based numbers, so rows and columns read 1, 2, 3 and so on.
    return QString::number(section + 1);
}
