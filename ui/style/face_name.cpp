/*
 * Strips a trailing bracketed tag from the family, then names its classic counterpart when that
 * face is not installed, else the stripped family.
 */
#include "style/face_name.h"

#include "style/classic_faces.h"

#include <QFontDatabase>
#include <QRegularExpression>

QString faceName(const QFont& font)
{
    static const QRegularExpression foundryTag(QStringLiteral("\\s+\\[[^\\[\\]]*\\]$"));
    QString family = font.family();
    family.remove(foundryTag);
    QString classic = classicFaceFor(family);
    if (!classic.isEmpty() && !QFontDatabase::hasFamily(classic))
        return classic;
    return family;
}
