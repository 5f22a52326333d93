/*
 * Declares QtDialogs, which answers every Dialogs request by running a Qt dialog modally; each
 * choose and ask method returns nothing when the user cancels.
 */
#pragma once

#include "dialogs/dialogs.h"

// The real dialogs: Qt's own file and font dialogs and message box.
class QtDialogs : public Dialogs {
public:
    // Returns the selected filter's index, or -1 when that filter is not in setup.filters.
    std::optional<FileChoice> chooseFile(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    void showError(QWidget* parent, const QString& text, const QString& caption) override;
    void runModal(QDialog& dialog) override;
    bool openInBrowser(const QUrl& page) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text) override;
    // Returns the index of the first item whose text matches the user's choice.
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                                  int current) override;
    std::optional<NumberChoice> chooseNumberFormat(QWidget* parent,
                                                   const std::optional<tabvane::NumberFormat>& initial) override;
    // Defaults to No; only Yes gives true.
    bool confirmReplace(QWidget* parent, const QString& title, const QString& file) override;
    UnsavedAnswer askUnsaved(QWidget* parent, const QString& title, const QString& text) override;
};
