/*
 * Converts filterIndex, counted from 1, to the 0-based index that chooseFile expects, and back; a
 * filter the dialog cannot place in the list comes back as 1.
 */
#include "dialogs/file_dialog.h"

bool FileDialog::exec(Dialogs& dialogs, QWidget* parent)
{
    const FileDialogSetup setup{mode, filters, filterIndex - 1, defaultSuffix, fileName, initialDir};
    const std::optional<FileChoice> choice = dialogs.chooseFile(parent, setup);
    if (!choice)
        return false;
    fileName = choice->fileName;
    filterIndex = choice->filterIndex >= 0 ? choice->filterIndex + 1 : 1;
    return true;
}
