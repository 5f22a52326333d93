/*
 * Builds a fixed-size, white About window from labels at set positions, a scaled program picture
 * and one OK button. addLabel makes each text label in plain text, with its own font and colour.
 * OK, Enter and the O key all end in reject(), which hides the dialog. Escape on its own is
 * swallowed. Each showing puts the focus back on OK, and only the first showing centres the window
 * on the primary screen.
 */
#include "dialogs/about_dialog.h"

#include "project/version.h"
#include "style/fonts.h"
#include "style/placed.h"
#include "style/program_icon.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// With CustomizeWindowHint only the listed hints are used, so the frame gets a title but no close,
// minimise or maximise button. MSWindowsFixedSizeDialogHint keeps the Windows frame from offering
// to resize.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About Tabvane"));
    setModal(true);
    // Every position below is absolute, in pixels, within this fixed 604 by 366 area; no layout is
    // used.
    setFixedSize(604, 366);
    // autoFillBackground makes the palette's Window colour, white here, paint the whole dialog.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Labels given `font` use this 11-pixel dialog font; the heading lines take their own from
    // arialFont.
    QFont font = dialogFont();
    font.setPixelSize(11);
    setFont(font);

    // Read after the white palette is set, so the step lines use that palette's text colour.
    const QColor text = palette().color(QPalette::WindowText);
    QLabel* purpose = addLabel("Label2", tr("This program converts tables from Excel, Lotus 123 etc. to HTML tables."),
                               8, 8, arialFont(16, true), Qt::blue);
    // Word wrap in a fixed 593 by 25 box replaces the size that adjustSize gave, so a longer text
    // wraps within the dialog's width.
    purpose->setWordWrap(true);
    purpose->setFixedSize(593, 25);
    addLabel("Label7", tr("HOW TO CONVERT EXCEL FILES TO HTML USING Tabvane"), 7, 40, arialFont(11, true), Qt::blue);
    addLabel("Label3", tr("1. Open your Excel Table in Excel"), 7, 56, font, text);
    addLabel("Label4", tr("2. Chose the table you wish to convert to html."), 7, 72, font, text);
    addLabel("Label5", tr("3. Save As SKV file (SemiColon delimited) or TXT file (Tab delimited)"), 7, 88, font, text);
    addLabel("Label6",
             tr("4. Open the SKV or TXT file in this program. Change the attributes of the table if you want to."), 7,
             104, font, text);
    addLabel("Label8", tr("5. Press the \"Create Html\" button."), 7, 120, font, text);
    addLabel("Label9", tr("6. Now you can either Cut and Paste the HTML code or Save it!"), 7, 136, font, text);
    addLabel("Label1",
             QStringLiteral("Tabvane         Version %1      Build 250.497").arg(QLatin1String(tabvane::kVersion)), 16,
             336, font, Qt::red);

    // programPicture is asked for the same 209 by 57 as the box, and setScaledContents stretches
    // any other size to fit.
    auto* picture = placed(new QLabel(this), "Image1", 392, 300, 209, 57);
    picture->setScaledContents(true);
    picture->setPixmap(programPicture(209, 57));

    okButton = placed(new QPushButton(tr("&OK"), this), "ok", 472, 40, 129, 41);
    // As the default button OK takes Enter, and with the focus on it Space works too.
    okButton->setDefault(true);
    okButton->setFocus();
    // OK hides the dialog for the next showing.
    connect(okButton, &QPushButton::clicked, this, &AboutDialog::reject);
}

// The label is moved first and then sized to its text by adjustSize, so only its top-left corner
// is fixed. PlainText keeps markup-like characters literal, and the per-label palette colour
// overrides the dialog's WindowText.
QLabel* AboutDialog::addLabel(const char* name, const QString& text, int left, int top, const QFont& font,
                              const QColor& colour)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape without modifiers is accepted and dropped, so it never reaches QDialog, which would
    // reject the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // OK is the only control that takes the focus, so its accelerator
    // works as a plain key too, as it does in the dialogs of old.
    if (event->key() == Qt::Key_O && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Shift and Alt still count here, so O, Shift+O and Alt+O all press OK; Control or Meta
        // with O goes on to QDialog.
        event->accept();
        // click() emits clicked, which runs reject and hides the dialog.
        okButton->click();
        return;
    }
    // All other keys, Enter among them, get QDialog's own handling.
    QDialog::keyPressEvent(event);
}

void AboutDialog::showEvent(QShowEvent* event)
{
    // Centred the first time; afterwards where the user left it.
    if (!shownBefore) {
        shownBefore = true;
        // Centres the frame, title bar included, in the screen's geometry: for a 1920 by 1080
        // screen at 0,0 and a 620 by 400 frame the corner goes to 650,340. qMax keeps the corner
        // at 0 or more when the frame is larger than the screen. With no primary screen the
        // position is left as it is.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = frameGeometry().size();
            move(qMax(0, area.x() + (area.width() - outer.width()) / 2),
                 qMax(0, area.y() + (area.height() - outer.height()) / 2));
        }
    }
    // Every showing gives the focus back to OK, so Enter and Space act on it again.
    okButton->setFocus();
    QDialog::showEvent(event);
}
