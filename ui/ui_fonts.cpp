/*
 * Picks the classic dialog and pane faces at 8 points when installed, else the system's general or
 * fixed font family.
 */
#include "ui_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont fontOrFallback(const QString& family, int points, const QFont& fallback)
{
    QFont font(family, points);
    if (QFontDatabase::hasFamily(family))
        return font;
    // Only the family is swapped; the requested size stays.
    font.setFamily(fallback.family());
    return font;
}

QFont dialogFont()
{
    return fontOrFallback(QStringLiteral("MS Sans Serif"), 8, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QFont paneFont()
{
    return fontOrFallback(QStringLiteral("Courier New"), 8, QFontDatabase::systemFont(QFontDatabase::FixedFont));
}
