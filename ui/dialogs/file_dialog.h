#pragma once

#include "dialogs/dialogs.h"

// An open or save dialog that remembers, for the run, the last name and
// filter confirmed in it.
class FileDialog {
public:
    explicit FileDialog(FileDialogSetup::Mode mode) : mode(mode) {}

    QStringList filters;
    QString defaultSuffix;
    QString fileName;
    QString initialDir;
    int filterIndex = 1;  // from 1

    // True on OK, with fileName and filterIndex taken from the dialog.
    bool exec(Dialogs& dialogs, QWidget* parent);

private:
    FileDialogSetup::Mode mode;
};
