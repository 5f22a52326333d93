#pragma once

#include "dialogs.h"

// The font dialog: it opens on its own font, which OK replaces.
class FontDialog {
public:
    FontDialog();

    QFont Font;

    bool Execute(Dialogs& dialogs, QWidget* parent);
};
