#include "face_name.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace {

struct StandIn {
    const char* family;
    const char* classic;
};

constexpr StandIn kStandIns[] = {
    {"Liberation Sans", "Arial"},
    {"Liberation Serif", "Times New Roman"},
    {"Liberation Mono", "Courier New"},
};

}  // namespace

QString faceName(const QFont& font)
{
    static const QRegularExpression foundryTag(QStringLiteral("\\s+\\[[^\\[\\]]*\\]$"));
    QString family = font.family();
    family.remove(foundryTag);
    for (const StandIn& standIn : kStandIns) {
        QString classic = QString::fromLatin1(standIn.classic);
        if (family.compare(QLatin1String(standIn.family), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(classic))
            return classic;
    }
    return family;
}
