/*
 * Builds the fixed-size About dialog by hand on a white background. The constructor places every
 * text label, the picture and the OK button at set pixel positions, and addLabel gives each text
 * label its font and colour. The key handler swallows Escape and turns O into a click on OK.
 * showEvent centres the dialog on the primary screen only on its first showing and gives OK the
 * focus every time.
 */
#include "about_dialog.h"

#include "placed.h"
#include "program_icon.h"
#include "ui_fonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAbout::TAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About Tabvane"));
    setModal(true);
    // Every position below lies within this 604 by 366 area; for example, OK ends at 472+129=601
    // and the picture at 300+57=357.
    setFixedSize(604, 366);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Labels given `font` use this 11-pixel dialog font, while Label2 and Label7 get their own
    // bold Arial sizes.
    QFont font = dialogFont();
    font.setPixelSize(11);
    setFont(font);

    const QColor text = palette().color(QPalette::WindowText);
    Label2 = addLabel(QStringLiteral("Label2"), tr("This program converts tables from Excel, Lotus 123 etc. to HTML tables."), 8, 8, arialFont(16, true),
                      Qt::blue);
    Label2->setWordWrap(true);
    // addLabel sized it to one line, and the fixed 593 by 25 box then lets the long sentence wrap
    // within the dialog's width.
    Label2->setFixedSize(593, 25);
    Label7 = addLabel(QStringLiteral("Label7"), tr("HOW TO CONVERT EXCEL FILES TO HTML USING Tabvane"), 7, 40, arialFont(11, true), Qt::blue);
    Label3 = addLabel(QStringLiteral("Label3"), tr("1. Open your Excel Table in Excel"), 7, 56, font, text);
    Label4 = addLabel(QStringLiteral("Label4"), tr("2. Chose the table you wish to convert to html."), 7, 72, font, text);
    Label5 = addLabel(QStringLiteral("Label5"), tr("3. Save As SKV file (SemiColon delimited) or TXT file (Tab delimited)"), 7, 88, font, text);
    Label6 = addLabel(QStringLiteral("Label6"), tr("4. Open the SKV or TXT file in this program. Change the attributes of the table if you want to."),
                      7, 104, font, text);
    Label8 = addLabel(QStringLiteral("Label8"), tr("5. Press the \"Create Html\" button."), 7, 120, font, text);
    Label9 = addLabel(QStringLiteral("Label9"), tr("6. Now you can either Cut and Paste the HTML code or Save it!"), 7, 136, font, text);
    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("Tabvane         Version 1.0      Build 250.497"), 16, 336, font, Qt::red);

    Image1 = placed(new QLabel(this), "Image1", 392, 300, 209, 57);
    Image1->setScaledContents(true);
    Image1->setPixmap(programPicture(209, 57));

    // As the default button, OK answers Enter, and it takes the focus at once.
    ok = placed(new QPushButton(tr("&OK"), this), "ok", 472, 40, 129, 41);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &TAbout::okClick);
}

QLabel* TAbout::addLabel(const QString& name, const QString& text, int left, int top, const QFont& font,
                         const QColor& colour)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    // PlainText keeps markup-like characters in a translated string from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Only this label's WindowText colour changes; the rest of its palette stays as inherited.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(left, top);
    // Sized after the font is set, so the size fits the font actually used.
    label->adjustSize();
    return label;
}

void TAbout::okClick()
{
    reject();
}

void TAbout::keyPressEvent(QKeyEvent* event)
{
    // Swallowing Escape here keeps QDialog's own handling from closing the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // OK is the only control that takes the focus, so its accelerator
    // works as a plain key too, as it does in the dialogs of old.
    if (event->key() == Qt::Key_O && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        event->accept();
        // Shift and Alt are allowed through, so both O and Alt+O click OK.
        ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAbout::showEvent(QShowEvent* event)
{
    // Centred the first time; afterwards where the user left it.
    if (!shownBefore) {
        shownBefore = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // For example, a 1920 by 1080 screen at the origin and a 620 by 400 frame give x =
            // (1920-620)/2 = 650 and y = (1080-400)/2 = 340. qMax keeps either value from going
            // below 0 when the frame is larger than the screen.
            const QRect area = screen->geometry();
            const QSize outer = frameGeometry().size();
            move(qMax(0, area.x() + (area.width() - outer.width()) / 2),
                 qMax(0, area.y() + (area.height() - outer.height()) / 2));
        }
    }
    // The focus returns to OK on every showing, not just the first.
    ok->setFocus();
    QDialog::showEvent(event);
}
