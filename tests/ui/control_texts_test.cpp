#include "shown_window_test.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// Every control of the window says what it does when the mouse rests on
// it, and has a name a screen reader can say.
class ControlTextsTest : public ShownWindowTest {
    Q_OBJECT

    static bool isControl(const QWidget& widget)
    {
        return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
               qobject_cast<const QLineEdit*>(&widget) != nullptr ||
               qobject_cast<const QComboBox*>(&widget) != nullptr ||
               qobject_cast<const QAbstractSlider*>(&widget) != nullptr ||
               qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
               qobject_cast<const QTabWidget*>(&widget) != nullptr;
    }

private slots:
    void everyControlHasATooltipAndAName()
    {
        int controls = 0;
        for (QWidget* widget : window->form.findChildren<QWidget*>()) {
            // Qt's own parts of a control (a tab bar's scroll buttons) are the control's.
            if (widget->window() != &window->form || widget->objectName().isEmpty() ||
                widget->objectName().startsWith(QLatin1String("qt_")) ||
                qobject_cast<QTabBar*>(widget->parentWidget()) != nullptr || !isControl(*widget))
                continue;
            ++controls;
            QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(widget->objectName() + " has no tooltip"));
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName() + " has no name"));
        }
        QVERIFY2(controls >= 18, qPrintable(QString::number(controls)));
    }

    // The colour field's tooltip says what it takes, or why it refuses.
    void colourFieldTooltipFollowsItsText()
    {
        auto* field = window->child<QLineEdit>("bcol");
        const QString taking = field->toolTip();
        QVERIFY(taking.contains("#RRGGBB"));
        field->setText("#ffcc0");
        QVERIFY(field->toolTip().contains("has 5 hexadecimal digits"));
        field->setText("#ffcc00");
        QCOMPARE(field->toolTip(), taking);
    }
};

QTEST_MAIN(ControlTextsTest)
#include "control_texts_test.moc"
