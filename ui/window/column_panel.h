#pragma once

#include "table/column_table.h"

#include <QGroupBox>

#include <functional>

class CommandGuard;
class Dialogs;
class FontDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QVBoxLayout;

// The column attribute panel: shows the look of the current column and
// writes every edit at once into the column table.
class ColumnPanel : public QGroupBox {
    Q_OBJECT
public:
    ColumnPanel(tabvane::ColumnTable& columns, FontDialog& fontDialog, Dialogs& dialogs, const CommandGuard& guard,
                QWidget* parent);

    // After an Open: the selector's range becomes 1..n, and the panel shows
    // what the table holds for the current column.
    void afterOpen(int n);

    int currentColumn() const;
    // Shows column `column` (from 1), as the selector would.
    void selectColumn(int column);
    // Where the panel finds a column's header text (empty when the table
    // has no header row), to name the column it shows.
    void nameColumnsBy(std::function<QString(int)> header) { headerOf = std::move(header); }

    // Shows again what the table holds for the current column, after a
    // change made elsewhere.
    void showCurrentColumn();

    // The first and last control in the panel's tab order.
    QWidget* firstInTabOrder() const;
    QWidget* lastInTabOrder() const;

signals:
    // The user changed the current column's look.
    void lookEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lay();
    void showCaption();
    void wire(const CommandGuard& guard);

    QVBoxLayout* rows;  // the panel's controls, one row each
    QScrollBar* columnSelector;
    QLabel* columnName;
    QRadioButton* alignLeft;
    QRadioButton* alignCenter;
    QRadioButton* alignRight;
    QPushButton* fontButton;
    QComboBox* sizeBox;
    QLabel* faceLabel;
    QGroupBox* styleBox;
    QCheckBox* boldBox;
    QCheckBox* italicBox;
    QPushButton* numberButton;
    QCheckBox* totalBox;

    void showColumn();
    void alignColumnLeft();
    void alignColumnCenter();
    void alignColumnRight();
    void setColumnSize();
    void setColumnBold();
    void setColumnItalic();
    void chooseFace();
    void chooseNumberFormat();
    void setColumnTotal();

    tabvane::ColumnTable& columns;
    FontDialog& fontDialog;
    Dialogs& dialogs;
    std::function<QString(int)> headerOf;
};
