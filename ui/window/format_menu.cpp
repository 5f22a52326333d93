#include "window/format_menu.h"

#include "dialogs/dialogs.h"
#include "style/placed.h"
#include "window/command_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

FormatMenu::FormatMenu(QMenu* menu, Dialogs& dialogs, const CommandGuard& guard, QWidget* window)
    : QObject(menu), dialogs(dialogs), window(window)
{
    menu->setObjectName(QStringLiteral("Format1"));
    auto* kinds = new QActionGroup(this);
    classicAction = named(menu->addAction(tr("&Classic Page")), "ClassicPage1");
    modernAction = named(menu->addAction(tr("&Modern Page")), "ModernPage1");
    markdownAction = named(menu->addAction(tr("Mar&kdown")), "Markdown1");
    for (QAction* kind : {classicAction, modernAction, markdownAction}) {
        kind->setCheckable(true);
        kinds->addAction(kind);
    }
    classicAction->setChecked(true);
    menu->addSeparator();
    headerAction = named(menu->addAction(tr("First Row Is &Header")), "FirstRowIsHeader1");
    stripedAction = named(menu->addAction(tr("St&riped Rows")), "StripedRows1");
    tableOnlyAction = named(menu->addAction(tr("&Table Only")), "TableOnly1");
    for (QAction* option : {headerAction, stripedAction, tableOnlyAction})
        option->setCheckable(true);
    captionAction = named(menu->addAction(tr("C&aption\u2026")), "Caption1");
    menu->addSeparator();
    numbersRightAction = named(menu->addAction(tr("Align &Numbers Right")), "AlignNumbersRight1");
    numbersRightAction->setCheckable(true);
    menu->addSeparator();
    saveLookAction = named(menu->addAction(tr("&Save Look\u2026")), "SaveLook1");
    loadLookAction = named(menu->addAction(tr("&Load Look\u2026")), "LoadLook1");
    showKind();

    connect(modernAction, &QAction::toggled, this, &FormatMenu::showKind);
    connect(markdownAction, &QAction::toggled, this, &FormatMenu::showKind);
    connect(captionAction, &QAction::triggered, this, guard(this, &FormatMenu::askCaption));
    connect(saveLookAction, &QAction::triggered, this, &FormatMenu::saveLookChosen);
    connect(loadLookAction, &QAction::triggered, this, &FormatMenu::loadLookChosen);
    connect(numbersRightAction, &QAction::toggled, this, [this](bool on) {
        if (on)
            emit numbersRightChosen();
    });
}

void FormatMenu::showKind()
{
    const bool modern = modernAction->isChecked();
    for (QAction* option : {stripedAction, tableOnlyAction})
        option->setEnabled(modern);
    for (QAction* option : {headerAction, captionAction})
        option->setEnabled(modern || markdownAction->isChecked());
}

void FormatMenu::askCaption()
{
    const std::optional<QString> text = dialogs.askText(window, tr("Caption"), tr("Caption of the table:"), caption);
    if (text)
        caption = text->trimmed();
}

void FormatMenu::setFormat(const tabvane::PageFormat& format)
{
    (format.kind == tabvane::PageKind::Modern     ? modernAction
     : format.kind == tabvane::PageKind::Markdown ? markdownAction
                                                  : classicAction)
        ->setChecked(true);
    headerAction->setChecked(format.header);
    stripedAction->setChecked(format.striped);
    tableOnlyAction->setChecked(format.fragment);
    caption = QString::fromStdString(format.caption);
    // Quietly: the window aligns the number columns as the look says.
    const QSignalBlocker quiet(numbersRightAction);
    numbersRightAction->setChecked(format.numbersRight);
    withoutItems = format;
}

tabvane::PageFormat FormatMenu::format() const
{
    tabvane::PageFormat format = withoutItems;
    format.kind = modernAction->isChecked()     ? tabvane::PageKind::Modern
                  : markdownAction->isChecked() ? tabvane::PageKind::Markdown
                                                : tabvane::PageKind::Classic;
    format.header = headerAction->isChecked();
    format.striped = stripedAction->isChecked();
    format.fragment = tableOnlyAction->isChecked();
    format.caption = caption.toStdString();
    format.numbersRight = numbersRightAction->isChecked();
    return format;
}
