/*
 * Keeps a font that starts as the dialog font and is replaced only when the chooser returns one;
 * cancel leaves it.
 */
#include "font_dialog.h"

#include "ui_fonts.h"

FontDialog::FontDialog() : Font(dialogFont()) {}

bool FontDialog::Execute(Dialogs& dialogs, QWidget* parent)
{
    const std::optional<QFont> chosen = dialogs.chooseFont(parent, Font);
    if (!chosen)
        return false;
    QFont accepted = *chosen;
    if (accepted.family().isEmpty())  // an empty face keeps the old one
        accepted.setFamily(Font.family());
    Font = accepted;
    return true;
}
