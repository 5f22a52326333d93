#pragma once

#include "table/number_format.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QUrl;
class QWidget;

// What a file dialog is asked to show, and what it returns on OK.
struct FileDialogSetup {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QStringList filters;
    int filterIndex = 0;  // from 0
    QString defaultSuffix;
    QString fileName;
    QString directory;  // where the dialog starts when it has no file name
};

// What to do with unsaved work before it would be lost.
enum class UnsavedAnswer { Save, Discard, Cancel };

struct FileChoice {
    QString fileName;
    int filterIndex = 0;  // from 0
};

// What the number dialog answers on OK: a column's format, or none for its
// cells as they stand.
struct NumberChoice {
    std::optional<tabvane::NumberFormat> format;
};

// Every modal interaction of the program goes through here, so that tests
// can answer them without running a nested event loop.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual std::optional<FileChoice> chooseFile(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Asks for a colour, starting from `initial`; nothing on Cancel.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual void showError(QWidget* parent, const QString& text, const QString& caption) = 0;
    virtual void runModal(QDialog& dialog) = 0;
    // Hands a page to the desktop's browser; false when there is none.
    virtual bool openInBrowser(const QUrl& page) = 0;
    // Asks for a line of text, starting from `text`; nothing on Cancel.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& text) = 0;
    // Asks for one of `items`, `current` selected at first; its index, or
    // nothing on Cancel.
    virtual std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label,
                                          const QStringList& items, int current) = 0;
    // Asks for a column's number format, starting from `initial`; nothing on Cancel.
    virtual std::optional<NumberChoice> chooseNumberFormat(QWidget* parent,
                                                           const std::optional<tabvane::NumberFormat>& initial) = 0;
    // Asks whether `file`, which exists, may be replaced; true for Yes.
    virtual bool confirmReplace(QWidget* parent, const QString& title, const QString& file) = 0;
    // Asks what becomes of unsaved changes before they would be lost.
    virtual UnsavedAnswer askUnsaved(QWidget* parent, const QString& title, const QString& text) = 0;
};
