#pragma once

#include <QFont>

// "MS Sans Serif" at 8 points, or the system's sans face where it is missing.
QFont dialogFont();

// "Courier New" at 8 points, or the system's monospace face where it is missing.
QFont paneFont();

// `family` at `points`, or `fallback`'s family at that size where it is missing.
QFont fontOrFallback(const QString& family, int points, const QFont& fallback);
