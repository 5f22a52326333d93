/*
 * Converts FilterIndex, counted from 1, to chooseFile's 0-based index and back; a negative index
 * from the dialog becomes 1.
 */
#include "file_dialog.h"

bool FileDialog::Execute(Dialogs& dialogs, QWidget* parent)
{
    const FileDialogSetup setup{mode, Filter, FilterIndex - 1, DefaultExt, FileName, InitialDir};
    const std::optional<FileChoice> choice = dialogs.chooseFile(parent, setup);
    if (!choice)
        return false;
    FileName = choice->fileName;
    FilterIndex = choice->filterIndex >= 0 ? choice->filterIndex + 1 : 1;
    return true;
}
