#pragma once

#include <QFont>
#include <QStringList>

// "MS Sans Serif" at 8 points, or the nearest face this system has.
QFont dialogFont();

// "Courier New" at 8 points, or the nearest monospace face this system has.
QFont paneFont();

// "Arial", or the nearest face this system has, at `pixels` pixels high.
QFont arialFont(int pixels, bool bold);

// The first of `families` that is installed, at `points`; else `fallback`'s
// family at that size.
QFont firstInstalled(const QStringList& families, int points, const QFont& fallback);
