/*
 * Checks the window's layout in every style QStyleFactory offers: everyTextFits runs once per
 * style at the form's own font and once at 16 points, shrinks the window to its smallest, and asks
 * cut() of each visible control in Panel1 whether its text fits, then checks that the control
 * stays inside the panel. cleanup() puts Fusion back after each row, so the next row or test does
 * not start in the last style tried. A second test checks the first window's size and placement
 * against the screen's available area.
 */
#include "fixture/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

// Every control of the window shows its whole text, in every style this
// Qt has and at a larger font, and the window starts at a size that suits
// the screen.
class WindowFitTest : public QObject {
    Q_OBJECT

    // What of `widget`'s text does not fit it, or nothing.
    static QString cut(const QWidget& widget)
    {
        const QString name = widget.objectName();
        // A group box is judged only by its title's width against its own width, not by its size
        // hint.
        if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
            if (box->fontMetrics().horizontalAdvance(box->title()) > box->width())
                return name + " cuts its title";
            return {};
        }
        const auto* label = qobject_cast<const QLabel*>(&widget);
        // A wrapping label may be narrower than its hint; it fits when its height covers
        // heightForWidth at its current width.
        if (label != nullptr && label->wordWrap()) {
            if (label->height() < label->heightForWidth(label->width()))
                return name + " cuts its lines";
            return {};
        }
        // Controls that are neither labels nor buttons have no text to check and pass.
        if (label == nullptr && qobject_cast<const QAbstractButton*>(&widget) == nullptr)
            return {};
        const QSize hint = widget.sizeHint();
        // For example, a button 60x24 whose hint is 72x24 is reported as "is 60x24, its text needs
        // 72x24" after its name.
        if (widget.width() < hint.width() || widget.height() < hint.height()) {
            return QStringLiteral("%1 is %2x%3, its text needs %4x%5")
                .arg(name)
                .arg(widget.width())
                .arg(widget.height())
                .arg(hint.width())
                .arg(hint.height());
        }
        return {};
    }

private slots:
    void cleanup() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void everyTextFits_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("points");
        for (const QString& style : QStyleFactory::keys()) {
            // Point size 0 means the form keeps its own font, as the check on points below shows.
            QTest::newRow(qPrintable(style)) << style << 0;
            QTest::newRow(qPrintable(style + ", large font")) << style << 16;
        }
    }

    void everyTextFits()
    {
        QFETCH(QString, style);
        QFETCH(int, points);
        QApplication::setStyle(QStyleFactory::create(style));
        WindowFixture window;
        if (points > 0) {
            QFont font = window.form.font();
            font.setPointSize(points);
            window.form.setFont(font);
        }
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        // The smallest the window goes, where space is shortest.
        window.form.resize(1, 1);
        QCoreApplication::processEvents();
        const QWidget* panel = window.child<QWidget>(QStringLiteral("Panel1"));
        // findChildren walks all descendants, so controls inside group boxes are checked too.
        for (const QWidget* control : panel->findChildren<QWidget*>()) {
            // isVisibleTo judges visibility relative to the panel, so controls hidden by the
            // window's current mode are skipped.
            if (!control->isVisibleTo(panel))
                continue;
            const QString problem = cut(*control);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // mapTo turns the control's origin into panel coordinates, so its rectangle can be
            // compared with the panel's.
            const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
            QVERIFY2(panel->rect().contains(inPanel), qPrintable(control->objectName() + " leaves the panel"));
        }
    }

    // About two thirds of the screen at the first start, centred.
    void firstWindowTakesTwoThirdsOfTheScreen()
    {
        WindowFixture window;
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        const QRect area = window.form.screen()->availableGeometry();
        const QSize outer = window.form.frameGeometry().size();
        // Each side must be within a twentieth of two thirds of the available area; a 1920-pixel
        // width gives 1280 with 96 either way.
        QVERIFY2(qAbs(outer.width() - area.width() * 2 / 3) <= area.width() / 20,
                 qPrintable(QString::number(outer.width())));
        QVERIFY2(qAbs(outer.height() - area.height() * 2 / 3) <= area.height() / 20,
                 qPrintable(QString::number(outer.height())));
        // The frame's centre must lie within 2 pixels, summed over both axes, of the area's
        // centre.
        QVERIFY((window.form.frameGeometry().center() - area.center()).manhattanLength() <= 2);
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
