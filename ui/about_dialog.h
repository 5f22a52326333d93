#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About dialog: what the program does, how to use it, and its version.
// Created once and hidden between showings.
class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Only OK closes the dialog: Escape does nothing, O is OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void okClick();
    QLabel* addLabel(const QString& name, const QString& text, int left, int top, const QFont& font,
                     const QColor& colour);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Image1;
    QPushButton* ok;
    bool shownBefore = false;
};
