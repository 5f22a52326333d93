/*
 * Sizes a window to two thirds of its screen's available area, but not below its minimum size
 * hint, and uses its size hint when it has no screen.
 */
#include "window/first_size.h"

#include <QScreen>
#include <QWidget>

QSize firstWindowSize(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return window.sizeHint();
    return (screen->availableGeometry().size() * 2 / 3).expandedTo(window.minimumSizeHint());
}
