#pragma once

#include "records/record_index.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace tabvane {
class Conversion;
}
class CodePageCodec;

// The loaded table as a grid shows it: each record a row, read from the
// loaded text when the grid asks for it (no copy of the cells), each
// column in its look (alignment, face, bold, italic).
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(const tabvane::Conversion& conversion, QObject* parent);

    // A new table was loaded: its rows are found again.
    void reload();
    // A column's look changed.
    void looksChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString cellText(int row, int column) const;

    const tabvane::Conversion& conversion;
    tabvane::RecordIndex records;
    const CodePageCodec* codec = nullptr;  // for 8-bit text; UTF-8 without one
    // The row read last: a grid asks for a row's cells one after another.
    mutable int cachedRow = -1;
    mutable std::vector<std::string> cachedCells;
};
