/*
 * A row of one widget goes straight into the column. A row of several gets a horizontal line of
 * its own, with a stretch after its controls. A last stretch takes the height left.
 */
#include "window/panel_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

QBoxLayout* layPanel(QWidget& panel, const QList<QList<QWidget*>>& rows)
{
    auto* column = new QVBoxLayout(&panel);
    for (const QList<QWidget*>& row : rows) {
        if (row.size() == 1) {
            column->addWidget(row.constFirst());
            continue;
        }
        auto* line = new QHBoxLayout;
        for (QWidget* control : row)
            line->addWidget(control);
        line->addStretch();
        column->addLayout(line);
    }
    column->addStretch();
    return column;
}
