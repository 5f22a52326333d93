#pragma once

#include <QString>
#include <QWidget>

class Dialogs;
class QLabel;
class QLineEdit;
class QToolButton;

// The page's background colour: a text field that takes what
// readBackgroundColour takes, a button beside it that opens the colour
// dialog, and below them the reason when the text is refused. The page
// keeps the last colour accepted.
class ColourField : public QWidget {
    Q_OBJECT
public:
    ColourField(Dialogs& dialogs, QWidget* parent);

    // The text the page's background holds.
    const QString& colour() const { return accepted; }
    // A colour from elsewhere (a look), taken as it is.
    void setColour(const QString& text);

    QWidget* firstInTabOrder() const;
    QWidget* lastInTabOrder() const;

signals:
    void colourChanged();

private:
    void read();
    void showRefusal(const QString& refusal);
    void tidy();
    void choose();
    void showSwatch();

    QLineEdit* edit;
    QToolButton* button;
    QLabel* reason;
    QString accepted = QStringLiteral("FFFFFF");
    Dialogs& dialogs;
};
