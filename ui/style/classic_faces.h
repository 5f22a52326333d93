#pragma once

#include <QString>

// The classic faces pages name (Arial, Times New Roman, Courier New) and
// the metric-compatible families that stand in for them where they are
// missing (Liberation Sans, Serif, Mono): one list for the face the panel
// writes and the face the preview draws.

// The classic face `family` stands in for; empty when it stands in for none.
QString classicFaceFor(const QString& family);

// The family that stands in for the classic face `face`; empty when none does.
QString standInFor(const QString& face);
