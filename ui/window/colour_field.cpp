#include "window/colour_field.h"

#include "dialogs/dialogs.h"
#include "page/background_colour.h"
#include "page/legacy_color.h"
#include "style/placed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

ColourField::ColourField(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs(dialogs)
{
    edit = named(new QLineEdit(accepted, this), "bcol");
    // Room for "#RRGGBB" and a name such as "yellow", whatever the font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDDD")) + 8);
    button = named(new QToolButton(this), "bcolButton");
    reason = named(new QLabel(this), "bcolReason");
    reason->setWordWrap(true);
    reason->hide();

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(button);
    row->addStretch();
    rows->addLayout(row);
    rows->addWidget(reason);
    read();
    showSwatch();

    connect(edit, &QLineEdit::textChanged, this, &ColourField::read);
    connect(edit, &QLineEdit::editingFinished, this, &ColourField::tidy);
    connect(button, &QToolButton::clicked, this, &ColourField::choose);
}

void ColourField::setColour(const QString& text)
{
    edit->setText(text);
    // A look's colour was read by the look's own rule; it holds as it is.
    showRefusal({});
    if (accepted != text) {
        accepted = text;
        showSwatch();
        emit colourChanged();
    }
}

void ColourField::read()
{
    const tabvane::BackgroundColour colour = tabvane::readBackgroundColour(edit->text().toStdString());
    showRefusal(QString::fromStdString(colour.refusal));
    const QString text = QString::fromStdString(colour.text);
    if (!colour.accepted() || text == accepted)
        return;
    accepted = text;
    showSwatch();
    emit colourChanged();
}

// The reason beside the field and as its tooltip; none: what it takes.
void ColourField::showRefusal(const QString& refusal)
{
    reason->setText(refusal);
    reason->setVisible(!refusal.isEmpty());
    edit->setToolTip(refusal.isEmpty() ? tr("The page's background colour: #RRGGBB, RRGGBB or a colour's name")
                                       : refusal);
}

// Once typed, an accepted colour shows as the page holds it: "#ffcc00" as "ffcc00".
void ColourField::tidy()
{
    if (reason->isHidden() && edit->text() != accepted)
        edit->setText(accepted);
}

void ColourField::choose()
{
    const std::optional<std::string> now = tabvane::legacyColor(accepted.toStdString());
    const QColor initial(QString::fromStdString(now.value_or("#ffffff")));
    const std::optional<QColor> chosen = dialogs.chooseColor(window(), initial);
    if (chosen)
        edit->setText(chosen->name(QColor::HexRgb).mid(1));
}

void ColourField::showSwatch()
{
    QPixmap swatch(edit->fontMetrics().height(), edit->fontMetrics().height());
    const std::optional<std::string> rgb = tabvane::legacyColor(accepted.toStdString());
    swatch.fill(rgb ? QColor(QString::fromStdString(*rgb)) : QColor(Qt::transparent));
    button->setIcon(QIcon(swatch));
}

QWidget* ColourField::firstInTabOrder() const
{
    return edit;
}

// The button follows the field.
QWidget* ColourField::lastInTabOrder() const
{
    return button;
}
