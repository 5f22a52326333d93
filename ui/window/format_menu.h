#pragma once

#include "page_format.h"

#include <QObject>
#include <QString>

class CommandGuard;
class Dialogs;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The Format menu: which page Create Html writes, the options of the modern
// page (enabled only while it is chosen), and Align Numbers Right for both.
// It holds the choices; the window reads them as a PageFormat.
class FormatMenu : public QObject {
    Q_OBJECT
public:
    FormatMenu(QMenu* menu, Dialogs& dialogs, const CommandGuard& guard, QWidget* window);

    tabvane::PageFormat format() const;

signals:
    // Align Numbers Right was switched on: the window aligns the number
    // columns of the loaded table now (and after each Open while it is on).
    void numbersRightChosen();

private:
    void showKind();
    void askCaption();

    QAction* classicAction;
    QAction* modernAction;
    QAction* headerAction;
    QAction* stripedAction;
    QAction* tableOnlyAction;
    QAction* captionAction;
    QAction* numbersRightAction;

    Dialogs& dialogs;
    QWidget* window;
    QString caption;
};
