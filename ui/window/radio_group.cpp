#include "radio_group.h"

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
    placeTabStop(group);
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, button, [group] { placeTabStop(group); });
}
