#pragma once

#include "page/page_format.h"

#include <QObject>
#include <QString>

class CommandGuard;
class Dialogs;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The Format menu: which page Create Html writes, the options of the modern
// page (enabled only while it is chosen; Sticky Header needs the header row
// too; the header row and the caption for a Markdown table too; Note for
// the modern page's footer), and Align
// Numbers Right for all.
// It holds the choices; the window reads them as a PageFormat.
class FormatMenu : public QObject {
    Q_OBJECT
public:
    FormatMenu(QMenu* menu, Dialogs& dialogs, const CommandGuard& guard, QWidget* window);

    tabvane::PageFormat format() const;
    // Shows `format` as the menu's choices (a look loaded); what has no
    // item of its own is kept as it comes.
    void setFormat(const tabvane::PageFormat& format);

signals:
    // Any choice of the menu changed, by the user or by setFormat.
    void formatChanged();
    // Align Numbers Right was switched on: the window aligns the number
    // columns of the loaded table now (and after each Open while it is on).
    void numbersRightChosen();
    // Save Look and Load Look: the window writes or reads the look.
    void saveLookChosen();
    void loadLookChosen();

private:
    void showKind();
    void askCaption();
    void askLanguage();
    void askNote();

    QAction* classicAction;
    QAction* modernAction;
    QAction* markdownAction;
    QAction* headerAction;
    QAction* stripedAction;
    QAction* tableOnlyAction;
    QAction* captionAction;
    QAction* stickyAction;
    QAction* stickyColumnAction;
    QAction* rowHeaderAction;
    QAction* linksAction;
    QAction* interactiveAction;
    QAction* languageAction;
    QAction* noteAction;
    QAction* numbersRightAction;
    QAction* saveLookAction;
    QAction* loadLookAction;

    Dialogs& dialogs;
    QWidget* window;
    QString caption;
    QString note;  // the modern page's last footer row; empty: none
    QString language;  // the locale's until one is chosen
    tabvane::PageFormat withoutItems;  // the class name and inline styles a look gave
};
