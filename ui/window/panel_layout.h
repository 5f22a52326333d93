#pragma once

#include <QList>

class QBoxLayout;
class QWidget;

// Lays `rows` out in `panel`, one row under another and the controls of a
// row side by side, each at the size its text needs in the panel's style
// and font; the space left stays below the last row. Gives the layout, so
// that more rows can follow.
QBoxLayout* layPanel(QWidget& panel, const QList<QList<QWidget*>>& rows);
