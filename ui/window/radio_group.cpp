/*
 * Each group gets an exclusive QButtonGroup parented to the first button's parent. placeTabStop
 * gives StrongFocus to the checked button alone, and runs again whenever any button of the group
 * toggles.
 */
#include "window/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

void placeTabStop(const QList<QRadioButton*>& group)
{
    for (QRadioButton* button : group)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void tabStopAtCheckedButton(const QList<QRadioButton*>& group)
{
    auto* buttons = new QButtonGroup(group.constFirst()->parentWidget());  // exclusive by default
    for (QRadioButton* button : group)
        buttons->addButton(button);
    placeTabStop(group);
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, button, [group] { placeTabStop(group); });
}
