/*
 * Draws the program's picture as a pixmap or as SVG text from one set of shapes, so both outputs
 * match. Shapes turns a size into the table rectangle, row height, pen width, inner rules and
 * arrow; paintProgramPicture fills, then strokes, then draws the arrow, and the SVG writer emits
 * the same elements in that order.
 */
#include "style/program_icon.h"

#include <QPainter>
#include <QPolygonF>
#include <QVector>

namespace {

// The picture's shapes, in one place for the painter and for SVG.
struct Shapes {
    Shapes(qreal width, qreal height)
    {
        // For 100 by 100: table at (8,18), 84 by 70, rows about 23.33 high, pen max(1, 2.5) = 2.5,
        // and arrow centre y = 9.
        table = QRectF(width * 0.08, height * 0.18, width * 0.84, height * 0.70);
        rowHeight = table.height() / 3;
        lineWidth = qMax(1.0, height / 40.0);
        const qreal y = height * 0.09;
        // Arrow points at 100 by 100: (30,3), (70,7), (70,2), tip (80,9), (70,16), (70,11),
        // (30,15), a shaft that narrows toward the head.
        arrow << QPointF(width * 0.30, y - height * 0.06) << QPointF(width * 0.70, y - height * 0.02)
              << QPointF(width * 0.70, y - height * 0.07) << QPointF(width * 0.80, y)
              << QPointF(width * 0.70, y + height * 0.07) << QPointF(width * 0.70, y + height * 0.02)
              << QPointF(width * 0.30, y + height * 0.06);
    }

    QRectF heading() const { return {table.topLeft(), QSizeF(table.width(), rowHeight)}; }
    QRectF body() const { return {table.left(), table.top() + rowHeight, table.width(), 2 * rowHeight}; }

    // The inner rules: two between rows, two between columns.
    QVector<QLineF> rules() const
    {
        QVector<QLineF> lines;
        // Each pass adds one row rule and one column rule, at a third and at two thirds: y 41.33
        // and 64.67, x 36 and 64 for 100 by 100.
        for (int i = 1; i < 3; ++i) {
            const qreal y = table.top() + i * rowHeight;
            const qreal x = table.left() + i * table.width() / 3;
            lines << QLineF(table.left(), y, table.right(), y) << QLineF(x, table.top(), x, table.bottom());
        }
        return lines;
    }

    QRectF table;
    qreal rowHeight;
    qreal lineWidth;
    QPolygonF arrow;
};

const QColor kHeading(0x1f, 0x5f, 0xbf);
const QColor kBody(0xff, 0xff, 0xcc);
const QColor kLines(0x20, 0x20, 0x40);
const QColor kVane(0xd0, 0x30, 0x30);

}  // namespace

void paintProgramPicture(QPainter& painter, qreal width, qreal height)
{
    const Shapes shapes(width, height);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fills go first so the outline and rules lie over them; the pen is cleared before the arrow
    // so it has no outline.
    painter.fillRect(shapes.heading(), kHeading);
    painter.fillRect(shapes.body(), kBody);
    painter.setPen(QPen(kLines, shapes.lineWidth));
    painter.drawRect(shapes.table);
    painter.drawLines(shapes.rules());
    painter.setBrush(kVane);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(shapes.arrow);
}

QPixmap programPicture(int width, int height)
{
    QPixmap picture(width, height);
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintProgramPicture(painter, width, height);
    return picture;
}

QString programPictureSvg(int width, int height)
{
    const Shapes shapes(width, height);
    const auto rect = [](const QRectF& r, const QColor& fill) {
        return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(fill.name());
    };
    // The viewBox matches width and height, so one SVG unit is one pixel of the painted picture.
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                 "viewBox=\"0 0 %1 %2\">\n")
                      .arg(width)
                      .arg(height);
    svg += rect(shapes.heading(), kHeading);
    svg += rect(shapes.body(), kBody);
    svg += QStringLiteral("  <g stroke=\"%1\" stroke-width=\"%2\" fill=\"none\">\n")
               .arg(kLines.name())
               .arg(shapes.lineWidth);
    svg += QStringLiteral("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
               .arg(shapes.table.x())
               .arg(shapes.table.y())
               .arg(shapes.table.width())
               .arg(shapes.table.height());
    for (const QLineF& line : shapes.rules()) {
        svg += QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
                   .arg(line.x1())
                   .arg(line.y1())
                   .arg(line.x2())
                   .arg(line.y2());
    }
    svg += QStringLiteral("  </g>\n  <polygon fill=\"%1\" points=\"").arg(kVane.name());
    for (const QPointF& point : shapes.arrow)
        svg += QStringLiteral("%1,%2 ").arg(point.x()).arg(point.y());
    // Drops the space left after the last point.
    svg.chop(1);
    svg += QStringLiteral("\"/>\n</svg>\n");
    return svg;
}
