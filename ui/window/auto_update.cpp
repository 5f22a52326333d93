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
    on = enabled;
    if (!on)
        timer.stop();
}

void AutoUpdate::changed()
{
    if (on && !handEdits)
        timer.start();
}

void AutoUpdate::paneEdited()
{
    timer.stop();
    if (handEdits)
        return;
    handEdits = true;
    emit pausedChanged(true);
}

void AutoUpdate::pageMade()
{
    timer.stop();
    if (!handEdits)
        return;
    handEdits = false;
    emit pausedChanged(false);
}
