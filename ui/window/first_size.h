#pragma once

#include <QSize>

class QWidget;

// The size of `window` at its first start: about two thirds of its
// screen's free area, and never less than its layout needs.
QSize firstWindowSize(const QWidget& window);
