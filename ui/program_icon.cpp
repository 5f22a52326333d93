/*
 * Paints the program's picture on an opaque white pixmap: a three-by-three table with a blue top
 * row and pale yellow body, ruled in dark blue, under a red arrow. All positions are fractions of
 * the size.
 */
#include "program_icon.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap programPicture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A table of three rows and three columns, with a blue heading row.
    const QRectF table(width * 0.08, height * 0.18, width * 0.84, height * 0.70);
    const qreal rowHeight = table.height() / 3;
    painter.fillRect(QRectF(table.topLeft(), QSizeF(table.width(), rowHeight)), QColor(0x1f, 0x5f, 0xbf));
    painter.fillRect(QRectF(table.left(), table.top() + rowHeight, table.width(), 2 * rowHeight), QColor(0xff, 0xff, 0xcc));
    // The pen scales with the height but is at least one pixel: 32 high gives 0.8, so 1; 80 high
    // gives 2.
    painter.setPen(QPen(QColor(0x20, 0x20, 0x40), qMax(1.0, height / 40.0)));
    painter.drawRect(table);
    for (int i = 1; i < 3; ++i) {
        painter.drawLine(QPointF(table.left(), table.top() + i * rowHeight), QPointF(table.right(), table.top() + i * rowHeight));
        const qreal x = table.left() + i * table.width() / 3;
        painter.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
    }
    // The vane: an arrow over the table, pointing right.
    painter.setBrush(QColor(0xd0, 0x30, 0x30));
    painter.setPen(Qt::NoPen);
    const qreal y = height * 0.09;
    // Seven points: a shaft narrowing from 30% to 70% of the width, then a head whose tip is at
    // 80%.
    const QPointF arrow[] = {{width * 0.30, y - height * 0.06}, {width * 0.70, y - height * 0.02},
                             {width * 0.70, y - height * 0.07}, {width * 0.80, y},
                             {width * 0.70, y + height * 0.07}, {width * 0.70, y + height * 0.02},
                             {width * 0.30, y + height * 0.06}};
    painter.drawPolygon(arrow, 7);
    return picture;
}
