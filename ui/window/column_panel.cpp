/*
 * Shows and edits the look of one column of a ColumnTable at a time. A scroll bar picks the
 * column, counted from 1, and showColumn copies that column's attributes into the controls. Each
 * control's handler writes its one attribute back at once and emits lookEdited. Every handler is
 * wired through the CommandGuard, so an exception it throws becomes an error box. afterOpen sets
 * the selector's range once a table is loaded, and headerOf, when set, names the column in the
 * caption.
 */
#include "window/column_panel.h"

#include "dialogs/dialogs.h"
#include "dialogs/font_dialog.h"
#include "style/face_name.h"
#include "style/focus_cue.h"
#include "style/placed.h"
#include "table/size_steps.h"
#include "window/command_guard.h"
#include "window/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

using tabvane::ColumnAttributes;

ColumnPanel::ColumnPanel(tabvane::ColumnTable& columns, FontDialog& fontDialog, Dialogs& dialogs,
                         const CommandGuard& guard, QWidget* parent)
    : QGroupBox(tr("Column: 1/1"), parent), columns(columns), fontDialog(fontDialog), dialogs(dialogs)
{
    columnSelector = named(new QScrollBar(Qt::Horizontal, this), "currcol");
    // The range is 1..1 until afterOpen sets the maximum to the column count.
    columnSelector->setRange(1, 1);
    columnSelector->setSingleStep(1);
    columnSelector->setPageStep(1);
    // A keyboard user moves through the columns with the arrow keys.
    columnSelector->setFocusPolicy(Qt::StrongFocus);
    // The filter sees key presses before the scroll bar does, so eventFilter can take Left, Right,
    // Home and End first.
    columnSelector->installEventFilter(this);
    showFocusCue(columnSelector);

    columnName = named(new QLabel(this), "columnName");
    columnName->setWordWrap(true);

    alignLeft = named(new QRadioButton(tr("Left"), this), "venster");
    alignLeft->setChecked(true);
    alignCenter = named(new QRadioButton(tr("Center"), this), "mitten");
    alignRight = named(new QRadioButton(tr("Right"), this), "hoger");

    fontButton = named(new QPushButton(tr("Fonts..."), this), "knapp");

    sizeBox = named(new QComboBox(this), "funtsize");
    for (std::string_view size : tabvane::kSizeChoices)
        sizeBox->addItem(QString::fromLatin1(size.data(), static_cast<int>(size.size())));
    // The box stays blank until showColumn picks the column's step.
    sizeBox->setCurrentIndex(-1);

    faceLabel = named(new QLabel(QStringLiteral("Arial"), this), "fontval");
    faceLabel->setWordWrap(true);
    faceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    styleBox = named(new QGroupBox(tr("Style"), this), "GroupBox2");
    boldBox = named(new QCheckBox(tr("Bold"), styleBox), "bold");
    italicBox = named(new QCheckBox(tr("Italic"), styleBox), "italic");

    numberButton = named(new QPushButton(tr("Number\u2026"), this), "numberButton");
    totalBox = named(new QCheckBox(tr("Total"), this), "totalBox");

    lay();
    setTabOrder(columnSelector, alignLeft);
    setTabOrder(alignLeft, alignCenter);
    setTabOrder(alignCenter, alignRight);
    setTabOrder(alignRight, fontButton);
    setTabOrder(fontButton, sizeBox);
    setTabOrder(sizeBox, boldBox);
    setTabOrder(boldBox, italicBox);
    setTabOrder(italicBox, numberButton);
    setTabOrder(numberButton, totalBox);
    tabStopAtCheckedButton({alignLeft, alignCenter, alignRight});

    // showCaption gives the title and name label their first text; the other controls keep their
    // built values until afterOpen or a column change runs showColumn.
    wire(guard);
    showCaption();
}

// One control under another, those of a kind in a row: the panel is as
// wide as its widest row needs in the style and font it has.
void ColumnPanel::lay()
{
    rows = new QVBoxLayout(this);
    rows->addWidget(columnSelector);
    rows->addWidget(columnName);
    auto* aligns = new QHBoxLayout;
    aligns->addWidget(alignLeft);
    aligns->addWidget(alignCenter);
    aligns->addWidget(alignRight);
    aligns->addStretch();
    rows->addLayout(aligns);
    auto* font = new QHBoxLayout;
    // The button takes the spare width, so the size box keeps its own width.
    font->addWidget(fontButton, 1);
    font->addWidget(sizeBox);
    rows->addLayout(font);
    rows->addWidget(faceLabel);
    // This layout belongs to styleBox, so the two check boxes sit inside its frame and not in the
    // panel's rows.
    auto* styles = new QHBoxLayout(styleBox);
    styles->addWidget(boldBox);
    styles->addWidget(italicBox);
    styles->addStretch();
    rows->addWidget(styleBox);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(numberButton, 1);
    numbers->addWidget(totalBox);
    rows->addLayout(numbers);
}

void ColumnPanel::wire(const CommandGuard& guard)
{
    // valueChanged fires only for a real change: also when a smaller range
    // pushes the position down, and for every position a dragged thumb reaches.
    connect(columnSelector, &QScrollBar::valueChanged, this, guard(this, &ColumnPanel::showColumn));
    // A radio button's handler runs when it becomes checked, by hand or from code.
    const auto onChecked = [&guard, this](QRadioButton* button, void (ColumnPanel::*handler)()) {
        // toggled also fires for the button that turns off; only the one turning on writes, so
        // each change writes one alignment. It fires for setChecked from code as well, so
        // showColumn checking a button runs the handler.
        connect(button, &QRadioButton::toggled, this, [&guard, this, handler](bool checked) {
            if (checked)
                guard(this, handler)();
        });
    };
    onChecked(alignLeft, &ColumnPanel::alignColumnLeft);
    onChecked(alignCenter, &ColumnPanel::alignColumnCenter);
    onChecked(alignRight, &ColumnPanel::alignColumnRight);
    // Only a selection by the user, never one made from code.
    connect(sizeBox, &QComboBox::activated, this, guard(this, &ColumnPanel::setColumnSize));
    // Unlike the size box's activated, toggled also fires when showColumn sets the box, which
    // writes the shown value back and emits lookEdited.
    connect(boldBox, &QCheckBox::toggled, this, guard(this, &ColumnPanel::setColumnBold));
    connect(italicBox, &QCheckBox::toggled, this, guard(this, &ColumnPanel::setColumnItalic));
    connect(fontButton, &QPushButton::clicked, this, guard(this, &ColumnPanel::chooseFace));
    connect(numberButton, &QPushButton::clicked, this, guard(this, &ColumnPanel::chooseNumberFormat));
    // clicked comes only from the user, so showColumn setting the box writes nothing here.
    connect(totalBox, &QCheckBox::clicked, this, guard(this, &ColumnPanel::setColumnTotal));
}

int ColumnPanel::currentColumn() const
{
    return columnSelector->value();
}

void ColumnPanel::selectColumn(int column)
{
    columnSelector->setValue(column);
}

void ColumnPanel::showCaption()
{
    // With the selector at 3 of 7 and header "Price", the title reads "Column: 3/7" and the label
    // "3 of 7: Price"; with no header the label is just "3 of 7".
    const int p = columnSelector->value();
    setTitle(tr("Column: %1/%2").arg(p).arg(columnSelector->maximum()));
    const QString header = headerOf ? headerOf(p) : QString();
    const QString place = tr("%1 of %2").arg(p).arg(columnSelector->maximum());
    columnName->setText(header.isEmpty() ? place : tr("%1: %2").arg(place, header));
}

void ColumnPanel::showColumn()
{
    const int p = currentColumn();
    const ColumnAttributes column = columns.column(p);
    showCaption();
    // The stored size is the combo index itself. A size outside the items, negative or too large,
    // shows as blank: size 9 in a box of seven items gives -1.
    sizeBox->setCurrentIndex(column.size >= 0 && column.size < sizeBox->count() ? column.size : -1);
    boldBox->setChecked(column.bold);
    italicBox->setChecked(column.italic);
    totalBox->setChecked(column.total);
    switch (column.align) {
    case tabvane::AlignLeft:
        alignLeft->setChecked(true);
        break;
    case tabvane::AlignCenter:
        alignCenter->setChecked(true);
        break;
    case tabvane::AlignRight:
        alignRight->setChecked(true);
        break;
    // An alignment other than the three leaves the radio buttons as they were.
    default:
        break;
    }
    // The face text comes from readColumn, not from the attributes read above.
    faceLabel->setText(QString::fromStdString(columns.readColumn(p).face));
}

void ColumnPanel::showCurrentColumn()
{
    showColumn();
}

void ColumnPanel::afterOpen(int n)
{
    // Kept to tell whether setMaximum moved the position. At 5 with n = 3 the position drops to 3
    // and valueChanged already ran showColumn, so it is not called a second time.
    const int before = columnSelector->value();
    columnSelector->setMaximum(n);  // runs showColumn when the position must drop
    if (columnSelector->value() == before)
        showColumn();  // otherwise show the reset values all the same
}

void ColumnPanel::alignColumnLeft()
{
    columns.setAlign(currentColumn(), tabvane::AlignLeft);
    emit lookEdited();
}

void ColumnPanel::alignColumnCenter()
{
    columns.setAlign(currentColumn(), tabvane::AlignCenter);
    emit lookEdited();
}

void ColumnPanel::alignColumnRight()
{
    columns.setAlign(currentColumn(), tabvane::AlignRight);
    emit lookEdited();
}

void ColumnPanel::setColumnSize()
{
    // The combo's index is stored as the size step, the same mapping showColumn reads back.
    columns.setSize(currentColumn(), sizeBox->currentIndex());
    emit lookEdited();
}

void ColumnPanel::setColumnBold()
{
    columns.setBold(currentColumn(), boldBox->isChecked());
    emit lookEdited();
}

void ColumnPanel::setColumnItalic()
{
    columns.setItalic(currentColumn(), italicBox->isChecked());
    emit lookEdited();
}

// The font chosen is the column's look as far as a page has it: its face,
// bold, italic, and the size step nearest to its size.
void ColumnPanel::chooseFace()
{
    if (!fontDialog.exec(dialogs, window()))
        return;  // Cancel leaves the column and the label alone
    const QFont& font = fontDialog.font();
    const int p = currentColumn();
    // Face, bold and italic are written before the size. A font whose size is set in pixels has a
    // pointSizeF of -1, so it keeps the column's size.
    columns.setFace(p, faceName(font).toStdString());
    columns.setBold(p, font.bold());
    columns.setItalic(p, font.italic());
    if (font.pointSizeF() > 0)
        columns.setSize(p, tabvane::nearestSizeChoice(font.pointSizeF()));
    // Brings the face label, size box and check boxes in line with what was just written.
    showColumn();
    emit lookEdited();
}

void ColumnPanel::chooseNumberFormat()
{
    const int p = currentColumn();
    // The dialog starts from the column's current number format; only chosen->format is stored.
    const std::optional<NumberChoice> chosen = dialogs.chooseNumberFormat(window(), columns.column(p).number);
    if (!chosen)
        return;  // Cancel changes nothing
    columns.setNumberFormat(p, chosen->format);
    emit lookEdited();
}

void ColumnPanel::setColumnTotal()
{
    columns.setTotal(currentColumn(), totalBox->isChecked());
    emit lookEdited();
}

QWidget* ColumnPanel::firstInTabOrder() const
{
    return columnSelector;
}

QWidget* ColumnPanel::lastInTabOrder() const
{
    return totalBox;
}

bool ColumnPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll bar takes Up and Down only; Left and Right go the way the
    // bar runs, and Home and End to the first and last column.
    if (watched == columnSelector && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only bare keys or keypad keys are taken; with Ctrl, Shift or Alt held the event goes on
        // to the scroll bar as usual.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Left:
                // triggerAction moves by the single step of 1 and changes the value, so
                // valueChanged runs showColumn.
                columnSelector->triggerAction(QAbstractSlider::SliderSingleStepSub);
                // Returning true consumes the event, so the scroll bar's own handling of these
                // keys does not run as well.
                return true;
            case Qt::Key_Right:
                columnSelector->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                return true;
            case Qt::Key_Home:
                columnSelector->triggerAction(QAbstractSlider::SliderToMinimum);
                return true;
            case Qt::Key_End:
                columnSelector->triggerAction(QAbstractSlider::SliderToMaximum);
                return true;
            default:
                break;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
