#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About dialog: what the program does, how to use it, and its version.
// Created once and hidden between showings.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Only OK closes the dialog: Escape does nothing, O is OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, int left, int top, const QFont& font, const QColor& colour);

    QPushButton* okButton;
    bool shownBefore = false;
};
