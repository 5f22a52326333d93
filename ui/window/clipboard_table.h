#pragma once

#include "records/dialect.h"

#include <QByteArray>

class QMimeData;

// A table on the clipboard: its bytes and how they split into cells.
struct ClipboardTable {
    QByteArray bytes;
    tabvane::Dialect dialect;
};

// The table the clipboard holds: comma CSV where text/csv is offered,
// otherwise text/plain as spreadsheets put cells there (TAB-separated, with
// quotes). Throws OpenError for an empty clipboard or text that is not
// UTF-8.
ClipboardTable clipboardTable(const QMimeData* data);
