#pragma once

#include <QList>

class QRadioButton;

// Makes a group of radio buttons one stop for the Tab key, at the checked
// button, as in the dialogs of old: the arrow keys move within the group.
// The others still take the focus from a click.
//
// The buttons become an exclusive group of their own: without one, Qt takes
// every radio button under their parent, nested ones included, as one group,
// so arrows would wander into (and check) a group inside it, and focusing
// one would take the tab stops of the other group away.
void tabStopAtCheckedButton(const QList<QRadioButton*>& group);
