/*
 * Fills a Format menu with a choice of page kind, table options, a caption command and number
 * alignment, and reads their state back as a page format. The Modern kind enables the table
 * options and the caption, and Classic greys them out. The caption is kept in a member and set
 * through a text dialog. Turning number alignment on raises a signal.
 */
#include "format_menu.h"

#include "command_guard.h"
#include "dialogs.h"
#include "placed.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

FormatMenu::FormatMenu(QMenu* menu, Dialogs& dialogs, const CommandGuard& guard, QWidget* window)
    : QObject(menu), dialogs(dialogs), window(window)
{
    menu->setObjectName(QStringLiteral("Format1"));
    // The group makes the two kinds exclusive, so exactly one of them stays checked once Classic
    // is set below.
    auto* kinds = new QActionGroup(this);
    ClassicPage1 = named(menu->addAction(tr("&Classic Page")), "ClassicPage1");
    ModernPage1 = named(menu->addAction(tr("&Modern Page")), "ModernPage1");
    for (QAction* kind : {ClassicPage1, ModernPage1}) {
        kind->setCheckable(true);
        kinds->addAction(kind);
    }
    ClassicPage1->setChecked(true);
    menu->addSeparator();
    FirstRowIsHeader1 = named(menu->addAction(tr("First Row Is &Header")), "FirstRowIsHeader1");
    StripedRows1 = named(menu->addAction(tr("St&riped Rows")), "StripedRows1");
    TableOnly1 = named(menu->addAction(tr("&Table Only")), "TableOnly1");
    for (QAction* option : {FirstRowIsHeader1, StripedRows1, TableOnly1})
        option->setCheckable(true);
    Caption1 = named(menu->addAction(tr("C&aption\u2026")), "Caption1");
    menu->addSeparator();
    AlignNumbersRight1 = named(menu->addAction(tr("Align &Numbers Right")), "AlignNumbersRight1");
    AlignNumbersRight1->setCheckable(true);
    // Run once by hand so that the options start disabled for Classic; after that, the toggled
    // signal of Modern keeps them in step.
    showKind();

    connect(ModernPage1, &QAction::toggled, this, &FormatMenu::showKind);
    connect(Caption1, &QAction::triggered, this, guard(this, &FormatMenu::Caption1Click));
    // Only turning it on is signalled; turning it off sends nothing.
    connect(AlignNumbersRight1, &QAction::toggled, this, [this](bool on) {
        if (on)
            emit numbersRightChosen();
    });
}

void FormatMenu::showKind()
{
    const bool modern = ModernPage1->isChecked();
    for (QAction* option : {FirstRowIsHeader1, StripedRows1, TableOnly1, Caption1})
        option->setEnabled(modern);
}

void FormatMenu::Caption1Click()
{
    const std::optional<QString> text = dialogs.askText(window, tr("Caption"), tr("Caption of the table:"), caption);
    // Cancel keeps the old caption; an accepted text is stored without its surrounding spaces.
    if (text)
        caption = text->trimmed();
}

tabvane::PageFormat FormatMenu::format() const
{
    tabvane::PageFormat format;
    format.kind = ModernPage1->isChecked() ? tabvane::PageKind::Modern : tabvane::PageKind::Classic;
    format.header = FirstRowIsHeader1->isChecked();
    format.striped = StripedRows1->isChecked();
    format.fragment = TableOnly1->isChecked();
    format.caption = caption.toStdString();
    format.numbersRight = AlignNumbersRight1->isChecked();
    return format;
}
