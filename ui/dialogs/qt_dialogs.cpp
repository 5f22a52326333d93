/*
 * Implements each Dialogs request with a modal Qt dialog, run on its own event loop by exec() or
 * by a static helper. Each choose and ask method turns Cancel into an empty optional. The file,
 * font and colour dialogs are Qt's own, not the desktop's. Filter indexes here count from 0, and
 * the number format comes from NumberDialog.
 */
#include "dialogs/qt_dialogs.h"

#include "dialogs/number_dialog.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

std::optional<FileChoice> QtDialogs::chooseFile(QWidget* parent, const FileDialogSetup& setup)
{
    // Qt's own dialog, so that filters and the default suffix behave alike on
    // every desktop.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool saving = setup.mode == FileDialogSetup::Mode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving does not ask before overwriting here; confirmReplace asks that question separately.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, saving);
    // A typed name of a missing file is returned too; the load reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(setup.filters);
    // An index of -1, or one past the list, leaves Qt's own choice of filter.
    if (setup.filterIndex >= 0 && setup.filterIndex < setup.filters.size())
        dialog.selectNameFilter(setup.filters.at(setup.filterIndex));
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (!setup.directory.isEmpty())
        dialog.setDirectory(setup.directory);
    if (!setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
    // Cancel, or OK with no file selected, counts as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 when the selected filter is not in setup.filters.
    return FileChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(setup.filters.indexOf(dialog.selectedNameFilter()))};
}

std::optional<QFont> QtDialogs::chooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
    // ok stays false when the dialog is cancelled.
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent, QString(), QColorDialog::DontUseNativeDialog);
    // Cancel gives an invalid colour, which becomes no answer.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtDialogs::showError(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    // Application-modal, so every window of the program waits until the box is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDialogs::runModal(QDialog& dialog)
{
    // The result is not returned; callers read what they need from the dialog itself.
    dialog.exec();
}

bool QtDialogs::openInBrowser(const QUrl& page)
{
    // False when no handler takes the URL.
    return QDesktopServices::openUrl(page);
}

std::optional<QString> QtDialogs::askText(QWidget* parent, const QString& title, const QString& label,
                                          const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<int> QtDialogs::chooseItem(QWidget* parent, const QString& title, const QString& label,
                                         const QStringList& items, int current)
{
    bool ok = false;
    // false makes the list not editable, so the answer is always one of `items`.
    const QString answer = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
    if (!ok)
        return std::nullopt;
    const auto index = items.indexOf(answer);
    // The text is mapped back to the first equal item, so with items {"A", "B", "A"} picking the
    // third gives 0.
    return index >= 0 ? std::optional<int>(static_cast<int>(index)) : std::nullopt;
}

std::optional<NumberChoice> QtDialogs::chooseNumberFormat(QWidget* parent,
                                                          const std::optional<tabvane::NumberFormat>& initial)
{
    // The dialog lives on the stack, so its format is read before returning.
    NumberDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An outer empty optional means Cancel; an empty format inside means OK with the box unticked.
    return NumberChoice{dialog.format()};
}

bool QtDialogs::confirmReplace(QWidget* parent, const QString& title, const QString& file)
{
    // The question Qt's file dialog asks, in its words.
    const QString text = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(file).fileName());
    // No is the default, so Enter does not replace the file; only the file's name part is shown.
    return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

UnsavedAnswer QtDialogs::askUnsaved(QWidget* parent, const QString& title, const QString& text)
{
    const auto button =
        QMessageBox::warning(parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                             QMessageBox::Save);
    // Cancel, Escape or any other answer falls through to Cancel.
    if (button == QMessageBox::Save)
        return UnsavedAnswer::Save;
    return button == QMessageBox::Discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}
