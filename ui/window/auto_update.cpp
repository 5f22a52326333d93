#include "window/auto_update.h"

AutoUpdate::AutoUpdate(QObject* parent) : QObject(parent)
{
    // A look loaded or a table opened changes many settings at once: one
    // page for all of them.
    timer.setSingleShot(true);
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &AutoUpdate::due);
}

void AutoUpdate::setEnabled(bool enabled)
{
    setState(enabled, handEdits);
}

void AutoUpdate::changed()
{
    if (on && !handEdits)
        timer.start();
}

void AutoUpdate::paneEdited()
{
    setState(on, true);
}

void AutoUpdate::pageMade()
{
    timer.stop();
    setState(on, false);
}

void AutoUpdate::setState(bool enabled, bool edited)
{
    const bool wasPaused = paused();
    on = enabled;
    handEdits = edited;
    if (!on || handEdits)
        timer.stop();
    if (paused() != wasPaused)
        emit pausedChanged(paused());
}
