#pragma once

#include <QFont>
#include <QString>

// The face a page names for `font`, as browsers know it: the family without
// the foundry tag the font list adds to tell like-named families apart
// ("C059 [UKWN]" is "C059"), and, where the classic face is not installed,
// the classic face a metric-compatible family stands in for ("Liberation
// Sans" is "Arial"), so the page looks the same on every reader's system.
QString faceName(const QFont& font);
