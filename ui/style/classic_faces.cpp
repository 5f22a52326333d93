/*
 * Maps each way between the three classic faces and their metric-compatible families through one
 * shared table; names match ignoring case, and a name not in the table gives an empty string.
 */
#include "style/classic_faces.h"

namespace {

struct StandIn {
    const char* classic;
    const char* family;
};

constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

QString classicFaceFor(const QString& family)
{
    for (const StandIn& standIn : kStandIns) {
        if (family.compare(QLatin1String(standIn.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn.classic);
    }
    return {};
}

QString standInFor(const QString& face)
{
    for (const StandIn& standIn : kStandIns) {
        if (face.compare(QLatin1String(standIn.classic), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn.family);
    }
    return {};
}
