#pragma once

#include "dialogs.h"

// An open or save dialog that remembers, for the run, the last name and
// filter confirmed in it.
class FileDialog {
public:
    explicit FileDialog(FileDialogSetup::Mode mode) : mode(mode) {}

    QStringList Filter;
    QString DefaultExt;
    QString FileName;
    QString InitialDir;
    int FilterIndex = 1;  // from 1

    // True on OK, with FileName and FilterIndex taken from the dialog.
    bool Execute(Dialogs& dialogs, QWidget* parent);

private:
    FileDialogSetup::Mode mode;
};
