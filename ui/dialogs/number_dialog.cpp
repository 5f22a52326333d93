/*
 * Builds the number format dialog and keeps its controls, check box and example line in step.
 * showFormat loads a format into the controls and shownFormat reads one back. Each combo box index
 * maps straight to a tabvane enum value, and the places list maps through an offset of one.
 * format() gives the result only while the check box is ticked. Any change to a setting redraws
 * the example, and a setting the user changes ticks the box. A chosen preset copies only the
 * grouping and decimal mark into the controls.
 */
#include "dialogs/number_dialog.h"

#include "dialogs/number_example.h"
#include "style/placed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using tabvane::NumberFormat;

namespace {

// The places list: "as written" first, then 0 to the most.
int placesIndex(int places)
{
    // Index 0 stands for kPlacesAsWritten and every count sits one further on: 0 places is index
    // 1, and 2 places is index 3. shownFormat undoes this.
    return places == tabvane::kPlacesAsWritten ? 0 : places + 1;
}

}  // namespace

NumberDialog::NumberDialog(const std::optional<NumberFormat>& initial, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("numberDialog"));
    setWindowTitle(tr("Number Format"));
    formatBox = named(new QCheckBox(tr("&Format the column's numbers"), this), "numberFormatBox");
    QStringList presets{tr("(choose)")};
    // Index 0, "(choose)", is no preset; the locale names follow as kNumberLocales gives them, and
    // applyPreset passes the chosen one by its text.
    for (const std::string_view locale : tabvane::kNumberLocales)
        presets << QString::fromLatin1(locale.data(), static_cast<int>(locale.size()));
    presetBox = addChoices("numberPreset", presets);
    QStringList places{tr("as written")};
    // kMostPlaces + 2 items in all: "as written", then 0 to kMostPlaces.
    for (int p = 0; p <= tabvane::kMostPlaces; ++p)
        places << QString::number(p);
    placesBox = addChoices("numberPlaces", places);
    // In the order of tabvane::Grouping, DecimalMark, PercentStyle and NegativeStyle.
    groupingBox =
        addChoices("numberGrouping", {tr("none"), tr(", (comma)"), tr(". (dot)"), tr("space"), tr("no-break space"),
                                      tr("narrow no-break space"), tr("' (apostrophe)")});
    markBox = addChoices("numberMark", {tr(". (dot)"), tr(", (comma)")});
    percentBox =
        addChoices("numberPercent", {tr("no"), tr("the value \u00d7100 with %"), tr("the number as written, then %")});
    unitEdit = named(new QLineEdit(this), "numberUnit");
    unitPlaceBox = addChoices("numberUnitPlace", {tr("before the number"), tr("after the number")});
    negativeBox = addChoices("numberNegative",
                             {QStringLiteral("-5"), QStringLiteral("\u22125"), QStringLiteral("(5)"), tr("-5 in red")});
    emptyEdit = named(new QLineEdit(this), "numberEmpty");
    exampleLabel = named(new QLabel(this), "numberExample");
    // Rich text, because the example marks red numbers with an HTML span.
    exampleLabel->setTextFormat(Qt::RichText);
    // lay and describe need every control made above. showFormat comes before any connect, so
    // loading the first format ticks nothing and showExample runs only once, at its end.
    lay();
    describe();
    showFormat(initial);

    // activated fires only on a user's choice, so the reset to index 0 in showFormat never applies
    // a preset.
    connect(presetBox, &QComboBox::activated, this, &NumberDialog::applyPreset);
    // currentIndexChanged and textChanged also fire on changes made in code, so showFormat and
    // applyPreset refresh the example too.
    for (QComboBox* box : {placesBox, groupingBox, markBox, percentBox, unitPlaceBox, negativeBox})
        connect(box, &QComboBox::currentIndexChanged, this, &NumberDialog::showExample);
    for (QLineEdit* edit : {unitEdit, emptyEdit})
        connect(edit, &QLineEdit::textChanged, this, &NumberDialog::showExample);
    connect(formatBox, &QCheckBox::toggled, this, &NumberDialog::showExample);
    // A setting the user changes is meant to be used.
    const auto check = [this] { formatBox->setChecked(true); };
    for (QComboBox* box : {placesBox, groupingBox, markBox, percentBox, unitPlaceBox, negativeBox})
        connect(box, &QComboBox::activated, this, check);
    for (QLineEdit* edit : {unitEdit, emptyEdit})
        connect(edit, &QLineEdit::textEdited, this, check);
}

QComboBox* NumberDialog::addChoices(const char* name, const QStringList& items)
{
    auto* box = named(new QComboBox(this), name);
    box->addItems(items);
    return box;
}

// The check box is on top, then a form of labelled rows, then OK and Cancel; the & in each row
// label marks its shortcut key. The unit row pairs the text edit, which takes the spare width,
// with its before-or-after box.
void NumberDialog::lay()
{
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(formatBox);
    auto* form = new QFormLayout;
    form->addRow(tr("&Preset:"), presetBox);
    form->addRow(tr("&Decimal places:"), placesBox);
    form->addRow(tr("&Grouping:"), groupingBox);
    form->addRow(tr("Decimal &mark:"), markBox);
    form->addRow(tr("P&ercent:"), percentBox);
    auto* unit = new QHBoxLayout;
    unit->addWidget(unitEdit, 1);
    unit->addWidget(unitPlaceBox);
    form->addRow(tr("&Currency or unit:"), unit);
    form->addRow(tr("&Negatives:"), negativeBox);
    form->addRow(tr("Empty &cell:"), emptyEdit);
    form->addRow(tr("Example:"), exampleLabel);
    rows->addLayout(form);
    auto* buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "numberButtons");
    rows->addWidget(buttons);
    // OK and Cancel end exec() with Accepted or Rejected; the caller then reads format().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NumberDialog::describe()
{
    const struct {
        QWidget* control;
        QString tip;
        QString name;
    } texts[] = {
        {formatBox, tr("Write the column's numbers in this format; unchecked, as they stand"), tr("Format numbers")},
        {presetBox, tr("Set the grouping and decimal mark a locale writes numbers with"), tr("Number preset")},
        {placesBox, tr("How many digits follow the decimal mark"), tr("Decimal places")},
        {groupingBox, tr("What separates the thousands"), tr("Grouping")},
        {markBox, tr("What separates the whole number from its fraction"), tr("Decimal mark")},
        {percentBox, tr("Show the numbers as percentages"), tr("Percent")},
        {unitEdit, tr("A currency or unit written with each number, such as $ or \u00a0kr"), tr("Currency or unit")},
        {unitPlaceBox, tr("Whether the currency or unit goes before or after the number"),
         tr("Currency or unit place")},
        {negativeBox, tr("How a negative number shows"), tr("Negatives")},
        {emptyEdit, tr("What an empty cell of the column shows"), tr("Empty cell text")},
        {exampleLabel, tr("Numbers as the format writes them"), tr("Example")},
    };
    // Gives each control a tool tip and a name for screen readers, both taken from the one table.
    for (const auto& text : texts) {
        text.control->setToolTip(text.tip);
        text.control->setAccessibleName(text.name);
    }
}

void NumberDialog::showFormat(const std::optional<NumberFormat>& format)
{
    // With no format the controls show a default NumberFormat and the box stays unticked. The
    // preset box always returns to "(choose)".
    const NumberFormat shown = format.value_or(NumberFormat{});
    formatBox->setChecked(format.has_value());
    presetBox->setCurrentIndex(0);
    placesBox->setCurrentIndex(placesIndex(shown.places));
    // These casts rely on each list above being in the order of its enum.
    groupingBox->setCurrentIndex(static_cast<int>(shown.grouping));
    markBox->setCurrentIndex(static_cast<int>(shown.mark));
    percentBox->setCurrentIndex(static_cast<int>(shown.percent));
    // One text, before or after: a prefix when there is one.
    const bool before = !shown.prefix.empty();
    // Example: prefix "$" and suffix " net" put "$" in the edit, before the number, and keep "
    // net" for shownFormat. With no prefix, the suffix goes into the edit and nothing is kept.
    keptSuffix = before ? shown.suffix : std::string();
    unitEdit->setText(QString::fromStdString(before ? shown.prefix : shown.suffix));
    unitPlaceBox->setCurrentIndex(before ? 0 : 1);
    negativeBox->setCurrentIndex(static_cast<int>(shown.negative));
    emptyEdit->setText(QString::fromStdString(shown.empty));
    showExample();
}

std::optional<NumberFormat> NumberDialog::format() const
{
    if (!formatBox->isChecked())
        return std::nullopt;
    return shownFormat();
}

NumberFormat NumberDialog::shownFormat() const
{
    NumberFormat format;
    // Index 0 gives kPlacesAsWritten; index 3 gives 2 places.
    format.places = placesBox->currentIndex() == 0 ? tabvane::kPlacesAsWritten : placesBox->currentIndex() - 1;
    format.grouping = static_cast<tabvane::Grouping>(groupingBox->currentIndex());
    format.mark = static_cast<tabvane::DecimalMark>(markBox->currentIndex());
    format.percent = static_cast<tabvane::PercentStyle>(percentBox->currentIndex());
    // Before the number, the edit is the prefix and the kept suffix comes back. After it, the edit
    // is the suffix, the prefix stays empty and the kept suffix is dropped.
    if (unitPlaceBox->currentIndex() == 0) {
        format.prefix = unitEdit->text().toStdString();
        format.suffix = keptSuffix;
    } else {
        format.suffix = unitEdit->text().toStdString();
    }
    format.negative = static_cast<tabvane::NegativeStyle>(negativeBox->currentIndex());
    format.empty = emptyEdit->text().toStdString();
    return format;
}

// A preset sets the grouping and mark (and checks the box); the rest stays.
void NumberDialog::applyPreset()
{
    // Index 0 is "(choose)", and -1 would mean an empty box.
    if (presetBox->currentIndex() <= 0)
        return;
    // presetFormat is handed the format shown now; only its grouping and mark are copied back.
    const std::optional<NumberFormat> preset =
        tabvane::presetFormat(presetBox->currentText().toStdString(), shownFormat());
    if (!preset)
        return;
    // These calls fire toggled and currentIndexChanged, which redraw the example.
    formatBox->setChecked(true);
    groupingBox->setCurrentIndex(static_cast<int>(preset->grouping));
    markBox->setCurrentIndex(static_cast<int>(preset->mark));
}

void NumberDialog::showExample()
{
    // Unticked, the example only says that the cells stay as they are; ticked, it shows
    // shownFormat applied to the sample cells.
    exampleLabel->setText(formatBox->isChecked() ? numberExample(shownFormat()) : tr("the cells as they stand"));
}
