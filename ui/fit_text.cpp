/*
 * Grows check boxes, radio buttons and unwrapped labels under a widget to their preferred width,
 * never shrinking them or moving them.
 */
#include "fit_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

void widen(QWidget* widget)
{
    const int wanted = widget->sizeHint().width();
    if (wanted > widget->width())
        widget->resize(wanted, widget->height());
}

}  // namespace

void fitTextControls(QWidget* root)
{
    for (QCheckBox* box : root->findChildren<QCheckBox*>())
        widen(box);
    for (QRadioButton* button : root->findChildren<QRadioButton*>())
        widen(button);
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // Word-wrapped labels keep the width they were given.
        if (!label->wordWrap())
            widen(label);
    }
}
