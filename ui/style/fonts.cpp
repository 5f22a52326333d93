#include "style/fonts.h"

#include <QFontDatabase>

QFont firstInstalled(const QStringList& families, int points, const QFont& fallback)
{
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family))
            return QFont(family, points);
    }
    return QFont(fallback.family(), points);
}

// Liberation Sans and Mono have the metrics of Arial and Courier New, so
// fixed layouts keep their fit.
QFont dialogFont()
{
    return firstInstalled({"MS Sans Serif", "Liberation Sans", "Arial"}, 8,
                          QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QFont paneFont()
{
    return firstInstalled({"Courier New", "Liberation Mono"}, 8, QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QFont arialFont(int pixels, bool bold)
{
    QFont font = firstInstalled({"Arial", "Liberation Sans"}, 8, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
