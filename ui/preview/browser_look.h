#pragma once

#include <QBrush>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QTextDocument;

// What Qt's rich text needs to draw a page as a browser does at 96 dpi:
// the legacy font sizes 1 to 7 in pixels (10, 13, 16, 18, 24, 32, 48), a
// face that is not installed drawn in the browser's default serif (or in
// the family that stands in for it), table cells centred vertically, and
// no cell drawn where a short row has none.

// The pixels of a FONT SIZE value: "+n" and "-n" from 3, a plain n as it
// stands, kept within 1 to 7; 0 for a value that is no number.
int legacyFontPixels(const QString& size);

// The browser's default face: its serif, 16 px.
QFont browserDefaultFont();

// `html` with its FONT sizes and faces and its cells' vertical alignment
// spelled out the way Qt's rich text reads them.
QString browserLook(const QString& html);

// Sets up `document` (before its HTML is set) to lay out as a browser does.
void useBrowserDefaults(QTextDocument& document);

// Once the HTML is set: what a browser does that Qt's rich text does not
// (the first paragraph has no margin above it).
void applyQuirks(QTextDocument& document);

// Once laid out: where the cells Qt adds to fill a short row lie, with their
// borders, in the document, and what lies behind them; a browser draws no
// cell there.
struct FillerCell {
    QRectF area;
    QBrush background;
};
QList<FillerCell> fillerCells(const QTextDocument& document);
