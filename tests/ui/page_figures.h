#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

// What a picture of a page shows, measured the same way for a browser's
// screenshot and for the preview: the runs of text (letters closer than a
// few pixels joined into one), grouped into lines by their middle (cells
// centred vertically share it), and how many cell borders a line crosses.
struct TextLine {
    int middle = 0;
    QList<QRect> runs;  // left to right
    int borders = 0;  // vertical border lines crossed at the middle
};

namespace page_figures {

inline bool hasTwoColours(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

// Where a picture differs from its top-left pixel, the page's background,
// leaving out `right` columns and `bottom` rows at its edges (scroll bars).
inline QRect contentBox(const QImage& image, int right, int bottom)
{
    const QRgb background = image.pixel(0, 0);
    QRect box;
    for (int y = 0; y < image.height() - bottom; ++y)
        for (int x = 0; x < image.width() - right; ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The core of a letter's stroke.
inline bool isDark(QRgb pixel)
{
    return qGray(pixel) < 64;
}

// Table borders as browsers and Qt draw them: greys, lighter than text.
inline bool isBorder(QRgb pixel)
{
    const int grey = qGray(pixel);
    return grey >= 64 && grey < 200 && std::abs(qRed(pixel) - qBlue(pixel)) < 8;
}

inline QList<QRect> inkComponents(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    QList<QRect> boxes;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !isInk(image.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            stack.assign(1, QPoint(x, y));
            seen[y * w + x] = 1;
            long long pixels = 0;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++pixels;
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !isInk(image.pixel(nx, ny)))
                            continue;
                        seen[ny * w + nx] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            // A dark border drawn a pixel wide is a long, nearly empty box.
            const bool line = std::max(box.width(), box.height()) >= 20 &&
                              (std::min(box.width(), box.height()) <= 2 ||
                               pixels < static_cast<long long>(box.width()) * box.height() * 15 / 100);
            if (!line)
                boxes << box;
        }
    }
    return boxes;
}

// A vertical border line at (x, y): border pixels above and below, with no
// text beside them (the edges of a letter's stem are grey too).
inline bool borderLineAt(const QImage& image, int x, int y)
{
    for (int dy : {-3, 0, 3}) {
        const int yy = y + dy;
        if (yy < 0 || yy >= image.height() || !isBorder(image.pixel(x, yy)))
            return false;
        for (int dx : {-1, 1}) {
            const int xx = x + dx;
            if (xx >= 0 && xx < image.width() && isDark(image.pixel(xx, yy)))
                return false;
        }
    }
    return true;
}

// Whether a cell border lies between columns `from` and `to` at row `y`.
inline bool borderBetween(const QImage& image, int from, int to, int y)
{
    for (int x = from; x <= to; ++x) {
        if (x >= 0 && x < image.width() && borderLineAt(image, x, y))
            return true;
    }
    return false;
}

inline QList<TextLine> textLines(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRect> letters = inkComponents(image);
    // Letters of one word: overlapping rows, at most 8 pixels apart.
    std::sort(letters.begin(), letters.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    QList<QRect> runs;
    for (const QRect& letter : letters) {
        bool joined = false;
        for (QRect& run : runs) {
            const bool rowsMeet = letter.top() <= run.bottom() + 2 && run.top() <= letter.bottom() + 2;
            if (rowsMeet && letter.left() - run.right() <= 8 && letter.left() >= run.left() &&
                !borderBetween(image, run.right() + 1, letter.left() - 1, letter.center().y())) {
                run |= letter;
                joined = true;
                break;
            }
        }
        if (!joined)
            runs << letter;
    }
    std::sort(runs.begin(), runs.end(), [](const QRect& a, const QRect& b) {
        return a.center().y() != b.center().y() ? a.center().y() < b.center().y() : a.left() < b.left();
    });
    QList<TextLine> lines;
    for (const QRect& run : runs) {
        if (lines.isEmpty() || std::abs(run.center().y() - lines.last().middle) > 1)
            lines << TextLine{run.center().y(), {}, 0};
        lines.last().runs << run;
    }
    for (TextLine& line : lines) {
        std::sort(line.runs.begin(), line.runs.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        bool inLine = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool here = borderLineAt(image, x, line.middle);
            if (here && !inLine)
                ++line.borders;
            inLine = here;
        }
    }
    return lines;
}

// The figures as a C++ initializer, for storing a browser's in a test.
inline QString describe(const QList<TextLine>& lines)
{
    QString text;
    for (const TextLine& line : lines) {
        text += QStringLiteral("    {%1, {").arg(line.borders);
        for (const QRect& run : line.runs)
            text += QStringLiteral("{%1, %2}, ").arg(run.width()).arg(run.height());
        text += QStringLiteral("}},\n");
    }
    return text;
}

}  // namespace page_figures
