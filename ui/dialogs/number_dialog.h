#pragma once

#include "table/number_format.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The number format of a column: a locale's preset, the places, the
// grouping and decimal mark, percent, a currency or unit text before or
// after, negatives, the text of an empty cell, and an example line that
// follows every change. Unchecked, the column shows its cells as they stand.
class NumberDialog : public QDialog {
    Q_OBJECT
public:
    NumberDialog(const std::optional<tabvane::NumberFormat>& initial, QWidget* parent = nullptr);

    // The format the controls show; none when the column is to have none.
    std::optional<tabvane::NumberFormat> format() const;
    // Shows `format` (none: unchecked, the controls at the start values).
    void showFormat(const std::optional<tabvane::NumberFormat>& format);

private:
    // The format the controls show, checked or not.
    tabvane::NumberFormat shownFormat() const;
    QComboBox* addChoices(const char* name, const QStringList& items);
    void lay();
    void describe();
    void applyPreset();
    void showExample();

    QCheckBox* formatBox;
    QComboBox* presetBox;
    QComboBox* placesBox;
    QComboBox* groupingBox;
    QComboBox* markBox;
    QComboBox* percentBox;
    QLineEdit* unitEdit;
    QComboBox* unitPlaceBox;
    QComboBox* negativeBox;
    QLineEdit* emptyEdit;
    QLabel* exampleLabel;
    // The text after the number of a format that also has one before: the
    // dialog edits the one before and keeps this.
    std::string keptSuffix;
};
