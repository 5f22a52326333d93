#pragma once

#include <QList>

class QRadioButton;

// Makes a group of radio buttons one stop for the Tab key, at the checked
// button, as in the dialogs of old: the arrow keys move within the group.
// The others still take the focus from a click.
void tabStopAtCheckedButton(const QList<QRadioButton*>& group);
