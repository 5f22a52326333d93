/*
 * Builds the Format menu and keeps the page's format in its actions and in three texts: caption,
 * language and note. The three page kinds form an exclusive group, and showKind enables only the
 * options that kind uses, rerunning whenever the kind or the header option changes. setFormat
 * loads a PageFormat into the menu and keeps a copy; format() starts from that copy and overwrites
 * the fields the menu owns, so fields it has no control for pass through. Each checkable action's
 * toggle and each accepted text dialog emit formatChanged.
 */
#include "window/format_menu.h"

#include "dialogs/dialogs.h"
#include "page/locale_language.h"
#include "style/placed.h"
#include "window/command_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

#include <stdexcept>

FormatMenu::FormatMenu(QMenu* menu, Dialogs& dialogs, const CommandGuard& guard, QWidget* window)
    : QObject(menu), dialogs(dialogs), window(window), language(QString::fromStdString(tabvane::environmentLanguage()))
{
    menu->setObjectName(QStringLiteral("Format1"));
    // A QActionGroup is exclusive by default, so checking one kind unchecks the others.
    auto* kinds = new QActionGroup(this);
    classicAction = named(menu->addAction(tr("&Classic Page")), "ClassicPage1");
    modernAction = named(menu->addAction(tr("&Modern Page")), "ModernPage1");
    markdownAction = named(menu->addAction(tr("Mar&kdown")), "Markdown1");
    for (QAction* kind : {classicAction, modernAction, markdownAction}) {
        kind->setCheckable(true);
        kinds->addAction(kind);
    }
    // Classic is the starting kind, the same one format() falls back to when neither other kind is
    // checked.
    classicAction->setChecked(true);
    menu->addSeparator();
    headerAction = named(menu->addAction(tr("First Row Is &Header")), "FirstRowIsHeader1");
    stripedAction = named(menu->addAction(tr("St&riped Rows")), "StripedRows1");
    tableOnlyAction = named(menu->addAction(tr("&Table Only")), "TableOnly1");
    for (QAction* option : {headerAction, stripedAction, tableOnlyAction})
        option->setCheckable(true);
    captionAction = named(menu->addAction(tr("C&aption\u2026")), "Caption1");
    stickyAction = named(menu->addAction(tr("Stick&y Header")), "StickyHeader1");
    stickyColumnAction = named(menu->addAction(tr("Sticky First Col&umn")), "StickyFirstColumn1");
    rowHeaderAction = named(menu->addAction(tr("First Column Is Row Hea&der")), "FirstColumnIsRowHeader1");
    linksAction = named(menu->addAction(tr("L&inks in Cells")), "LinksInCells1");
    interactiveAction = named(menu->addAction(tr("S&ortable and Searchable")), "SortableAndSearchable1");
    for (QAction* option : {stickyAction, stickyColumnAction, rowHeaderAction, linksAction, interactiveAction})
        option->setCheckable(true);
    languageAction = named(menu->addAction(tr("Lan&guage\u2026")), "Language1");
    noteAction = named(menu->addAction(tr("Not&e\u2026")), "noteAction");
    menu->addSeparator();
    numbersRightAction = named(menu->addAction(tr("Align &Numbers Right")), "AlignNumbersRight1");
    numbersRightAction->setCheckable(true);
    menu->addSeparator();
    saveLookAction = named(menu->addAction(tr("&Save Look\u2026")), "SaveLook1");
    loadLookAction = named(menu->addAction(tr("&Load Look\u2026")), "LoadLook1");
    // Runs once before the connections so the enabled states already suit Classic.
    showKind();

    // Classic needs no connection of its own: checking it unchecks modern or markdown, whose
    // toggled then runs showKind.
    connect(modernAction, &QAction::toggled, this, &FormatMenu::showKind);
    connect(headerAction, &QAction::toggled, this, &FormatMenu::showKind);
    connect(markdownAction, &QAction::toggled, this, &FormatMenu::showKind);
    // The text dialogs go through the guard because askLanguage throws on a bad tag.
    connect(captionAction, &QAction::triggered, this, guard(this, &FormatMenu::askCaption));
    connect(languageAction, &QAction::triggered, this, guard(this, &FormatMenu::askLanguage));
    connect(noteAction, &QAction::triggered, this, guard(this, &FormatMenu::askNote));
    connect(saveLookAction, &QAction::triggered, this, &FormatMenu::saveLookChosen);
    connect(loadLookAction, &QAction::triggered, this, &FormatMenu::loadLookChosen);
    // Only the check turning on emits numbersRightChosen; unchecking emits only formatChanged.
    connect(numbersRightAction, &QAction::toggled, this, [this](bool on) {
        if (on)
            emit numbersRightChosen();
    });
    // Connected after every action exists, so each checkable one, numbersRightAction too, emits
    // formatChanged on toggle; separators are not checkable and are skipped.
    for (QAction* item : menu->actions()) {
        if (item->isCheckable())
            connect(item, &QAction::toggled, this, &FormatMenu::formatChanged);
    }
}

void FormatMenu::showKind()
{
    const bool modern = modernAction->isChecked();
    // These options exist only on a modern page and are greyed out for Classic and Markdown.
    for (QAction* option :
         {stripedAction, tableOnlyAction, stickyColumnAction, rowHeaderAction, linksAction, languageAction, noteAction})
        option->setEnabled(modern);
    for (QAction* option : {headerAction, captionAction})
        option->setEnabled(modern || markdownAction->isChecked());
    // The header row is what stays in view, and what sorts.
    stickyAction->setEnabled(modern && headerAction->isChecked());
    interactiveAction->setEnabled(modern && headerAction->isChecked());
}

void FormatMenu::askCaption()
{
    // The dialog starts from the current caption; Cancel returns nothing and leaves it as it was.
    const std::optional<QString> text = dialogs.askText(window, tr("Caption"), tr("Caption of the table:"), caption);
    if (!text)
        return;
    // Trimmed, so a caption of only spaces becomes empty.
    caption = text->trimmed();
    emit formatChanged();
}

void FormatMenu::askLanguage()
{
    const std::optional<QString> text =
        dialogs.askText(window, tr("Language"), tr("Language of the text (such as en or sv-SE):"), language);
    if (!text)
        return;
    const QString tag = text->trimmed();
    // A bad tag throws, which the guard shows as an error box, and language keeps its old value.
    if (!tabvane::isLanguageTag(tag.toStdString()))
        throw std::invalid_argument(tr("\"%1\" is not a language tag such as en or sv-SE").arg(tag).toStdString());
    language = tag;
    emit formatChanged();
}

void FormatMenu::askNote()
{
    const std::optional<QString> text =
        dialogs.askText(window, tr("Note"), tr("Last footer row of the table (empty: none):"), note);
    if (!text)
        return;
    note = text->trimmed();
    emit formatChanged();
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
    // caption, note and language change without a signal, while each action whose state changes
    // emits formatChanged.
    caption = QString::fromStdString(format.caption);
    note = QString::fromStdString(format.note);
    stickyAction->setChecked(format.sticky);
    stickyColumnAction->setChecked(format.stickyColumn);
    rowHeaderAction->setChecked(format.rowHeader);
    linksAction->setChecked(format.links);
    interactiveAction->setChecked(format.interactive);
    // An empty lang falls back to the environment's language, so format() then returns that
    // language rather than an empty one.
    language = QString::fromStdString(format.lang.empty() ? tabvane::environmentLanguage() : format.lang);
    // Quietly: the window aligns the number columns as the look says.
    const QSignalBlocker quiet(numbersRightAction);
    numbersRightAction->setChecked(format.numbersRight);
    // The whole format is kept, so fields no action stands for come back unchanged from format().
    withoutItems = format;
}

tabvane::PageFormat FormatMenu::format() const
{
    tabvane::PageFormat format = withoutItems;
    // Modern wins over Markdown, and neither checked means Classic; the group keeps at most one
    // checked.
    format.kind = modernAction->isChecked()     ? tabvane::PageKind::Modern
                  : markdownAction->isChecked() ? tabvane::PageKind::Markdown
                                                : tabvane::PageKind::Classic;
    format.header = headerAction->isChecked();
    format.striped = stripedAction->isChecked();
    format.fragment = tableOnlyAction->isChecked();
    format.caption = caption.toStdString();
    format.note = note.toStdString();
    format.sticky = stickyAction->isChecked();
    format.stickyColumn = stickyColumnAction->isChecked();
    format.rowHeader = rowHeaderAction->isChecked();
    format.links = linksAction->isChecked();
    format.interactive = interactiveAction->isChecked();
    format.lang = language.toStdString();
    format.numbersRight = numbersRightAction->isChecked();
    return format;
}
