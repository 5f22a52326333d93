/*
 * Asks chooseFont for a font, starting from the last one accepted, which starts out as
 * dialogFont(). On Cancel the kept font stays unchanged.
 */
#include "dialogs/font_dialog.h"

#include "style/fonts.h"

FontDialog::FontDialog() : current(dialogFont())
{
}

bool FontDialog::exec(Dialogs& dialogs, QWidget* parent)
{
    const std::optional<QFont> chosen = dialogs.chooseFont(parent, current);
    if (!chosen)
        return false;
    QFont accepted = *chosen;
    if (accepted.family().isEmpty())  // an empty face keeps the old one
        accepted.setFamily(current.family());
    current = accepted;
    return true;
}
