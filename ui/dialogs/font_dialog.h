#pragma once

#include "dialogs/dialogs.h"

// The font dialog: it opens on the font last chosen, which OK replaces.
class FontDialog {
public:
    FontDialog();

    // True on OK, with font() the font chosen.
    bool exec(Dialogs& dialogs, QWidget* parent);

    const QFont& font() const { return current; }

private:
    QFont current;
};
