/*
 * Shows and edits the attributes of one column of a ColumnTable at a time. A horizontal scroll bar
 * picks the column, and the radio buttons, size list, style boxes and font button write into the
 * table for that column. Reading meets writing in currcolChange, which loads every control from
 * the table when the position changes and after a file is opened, while each edit handler calls
 * one setter with currentColumn(). The handlers are connected through the CommandGuard passed to
 * the constructor, and afterOpen must be given the new column count so the bar's range and the
 * shown values follow the file.
 */
#include "column_panel.h"

#include "command_guard.h"
#include "font_dialog.h"
#include "placed.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using tabvane::ColumnAttributes;

ColumnPanel::ColumnPanel(tabvane::ColumnTable& columns, FontDialog& font, Dialogs& dialogs,
                         const CommandGuard& guard, QWidget* parent)
    : QGroupBox(tr("Column: 1/1"), parent), columns(columns), font(font), dialogs(dialogs)
{
    currcol = placed(new QScrollBar(Qt::Horizontal, this), "currcol", 8, 16, 153, 17);
    // The range stays 1 to 1 until afterOpen sets the column count. Positions are one-based column
    // numbers, and steps of 1 make every arrow or page action move one column.
    currcol->setRange(1, 1);
    currcol->setSingleStep(1);
    currcol->setPageStep(1);
    // A keyboard user moves through the columns with the arrow keys.
    currcol->setFocusPolicy(Qt::StrongFocus);
    currcol->installEventFilter(this);

    venster = placed(new QRadioButton(tr("Left"), this), "venster", 8, 40, 41, 17);
    venster->setChecked(true);
    mitten = placed(new QRadioButton(tr("Center"), this), "mitten", 56, 40, 57, 17);
    hoger = placed(new QRadioButton(tr("Right"), this), "hoger", 112, 40, 49, 17);

    knapp = placed(new QPushButton(tr("Fonts..."), this), "knapp", 8, 64, 97, 17);

    funtsize = placed(new QComboBox(this), "funtsize", 112, 64, 49, 21);
    // Item i of the list is size choice i, so a column's size is stored as this index.
    for (std::string_view size : tabvane::kSizeChoices)
        funtsize->addItem(QString::fromLatin1(size.data(), static_cast<int>(size.size())));
    // -1 shows no size until a column is loaded.
    funtsize->setCurrentIndex(-1);

    fontval = placed(new QLabel(QStringLiteral("Arial"), this), "fontval", 8, 88, 153, 33);
    fontval->setWordWrap(true);
    fontval->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    GroupBox2 = placed(new QGroupBox(tr("Style"), this), "GroupBox2", 8, 120, 153, 41);
    bold = placed(new QCheckBox(tr("Bold"), GroupBox2), "bold", 8, 16, 49, 17);
    italic = placed(new QCheckBox(tr("Italic"), GroupBox2), "italic", 104, 16, 41, 17);

    // Tab runs from the scroll bar through the alignment, font and style controls; firstInTabOrder
    // and lastInTabOrder report the two ends of this chain.
    setTabOrder(currcol, venster);
    setTabOrder(venster, mitten);
    setTabOrder(mitten, hoger);
    setTabOrder(hoger, knapp);
    setTabOrder(knapp, funtsize);
    setTabOrder(funtsize, bold);
    setTabOrder(bold, italic);
    tabStopAtCheckedButton({venster, mitten, hoger});

    wire(guard);
}

void ColumnPanel::wire(const CommandGuard& guard)
{
    // valueChanged fires only for a real change: also when a smaller range
    // pushes the position down, and for every position a dragged thumb reaches.
    connect(currcol, &QScrollBar::valueChanged, this, guard(this, &ColumnPanel::currcolChange));
    // A radio button's handler runs when it becomes checked, by hand or from code.
    const auto onChecked = [&guard, this](QRadioButton* button, void (ColumnPanel::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [&guard, this, handler](bool checked) {
            if (checked)
                guard(this, handler)();
        });
    };
    onChecked(venster, &ColumnPanel::vensterClick);
    onChecked(mitten, &ColumnPanel::mittenClick);
    onChecked(hoger, &ColumnPanel::hogerClick);
    // Only a selection by the user, never one made from code.
    connect(funtsize, &QComboBox::activated, this, guard(this, &ColumnPanel::funtsizeChange));
    connect(bold, &QCheckBox::toggled, this, guard(this, &ColumnPanel::boldClick));
    connect(italic, &QCheckBox::toggled, this, guard(this, &ColumnPanel::italicClick));
    connect(knapp, &QPushButton::clicked, this, guard(this, &ColumnPanel::knappClick));
}

int ColumnPanel::currentColumn() const
{
    return currcol->value();
}

void ColumnPanel::showCaption()
{
    setTitle(tr("Column: %1/%2").arg(currcol->value()).arg(currcol->maximum()));
}

void ColumnPanel::currcolChange()
{
    const int p = currentColumn();
    const ColumnAttributes column = columns.column(p);
    showCaption();
    // A size outside the list, such as a negative one, clears the box instead of picking a wrong
    // entry. setCurrentIndex emits no activated signal, so this never reaches funtsizeChange.
    funtsize->setCurrentIndex(column.size >= 0 && column.size < funtsize->count() ? column.size : -1);
    bold->setChecked(column.bold);
    italic->setChecked(column.italic);
    // Checking one radio button unchecks the other two; any other alignment leaves the previous
    // choice checked.
    switch (column.align) {
    case tabvane::AlignLeft: venster->setChecked(true); break;
    case tabvane::AlignCenter: mitten->setChecked(true); break;
    case tabvane::AlignRight: hoger->setChecked(true); break;
    default: break;
    }
    // The face comes from readColumn, a separate call from the column() copy used above.
    fontval->setText(QString::fromStdString(columns.readColumn(p).face));
}

void ColumnPanel::showCurrentColumn()
{
    currcolChange();
}

void ColumnPanel::afterOpen(int n)
{
    // For example, at column 5, opening a file of 3 columns drops the value to 3 and the signal
    // reloads the controls; at column 2 the value stays, so the explicit call reloads them. Either
    // way the caption picks up the new maximum.
    const int before = currcol->value();
    currcol->setMaximum(n);  // runs currcolChange when the position must drop
    if (currcol->value() == before)
        currcolChange();     // otherwise show the reset values all the same
}

void ColumnPanel::vensterClick()
{
    columns.setAlign(currentColumn(), tabvane::AlignLeft);
}

void ColumnPanel::mittenClick()
{
    columns.setAlign(currentColumn(), tabvane::AlignCenter);
}

void ColumnPanel::hogerClick()
{
    columns.setAlign(currentColumn(), tabvane::AlignRight);
}

void ColumnPanel::funtsizeChange()
{
    // The combo index is what is stored, in the order of kSizeChoices.
    columns.setSize(currentColumn(), funtsize->currentIndex());
}

void ColumnPanel::boldClick()
{
    columns.setBold(currentColumn(), bold->isChecked());
}

void ColumnPanel::italicClick()
{
    columns.setItalic(currentColumn(), italic->isChecked());
}

void ColumnPanel::knappClick()
{
    // Only the family of the chosen font is kept; size and style stay with the panel's own
    // controls.
    if (!font.Execute(dialogs, window()))
        return;  // Cancel leaves the column and the label alone
    const QString face = font.Font.family();
    fontval->setText(face);
    columns.setFace(currentColumn(), face.toStdString());
}

QWidget* ColumnPanel::firstInTabOrder() const
{
    return currcol;
}

QWidget* ColumnPanel::lastInTabOrder() const
{
    return italic;
}

bool ColumnPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll bar takes Up and Down only; Left and Right go the way the
    // bar runs, and Home and End to the first and last column.
    if (watched == currcol && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry KeypadModifier, so they count as plain keys; any other modifier
        // passes the key on to the bar.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            // triggerAction moves the value and so emits valueChanged, which reloads the controls;
            // returning true keeps the bar from handling the key a second time.
            case Qt::Key_Left: currcol->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
            case Qt::Key_Right: currcol->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
            case Qt::Key_Home: currcol->triggerAction(QAbstractSlider::SliderToMinimum); return true;
            case Qt::Key_End: currcol->triggerAction(QAbstractSlider::SliderToMaximum); return true;
            default: break;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
