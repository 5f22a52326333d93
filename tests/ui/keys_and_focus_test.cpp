#include "fixture/window_fixture.h"
#include "pane/output_pane.h"
#include "preview/preview_pane.h"
#include "temp_dir.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// The window driven by keys alone: the arrow keys stay in their radio group,
// each group keeps one tab stop, and every stop shows that it has the focus.
class KeysAndFocusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;
    std::unique_ptr<TempDir> dir;

    QRadioButton* radio(const char* name) const { return window->child<QRadioButton>(QString::fromLatin1(name)); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    QStringList checkedOf(const QStringList& names) const
    {
        QStringList checked;
        for (const QString& name : names) {
            if (window->child<QRadioButton>(name)->isChecked())
                checked << name;
        }
        return checked;
    }

    // The Tab key `count` times from `start`, the names of the stops reached.
    static QStringList stopsFrom(QWidget* start, int count, bool forward = true)
    {
        start->setFocus(Qt::TabFocusReason);
        QStringList stops;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(focused(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            stops << focused()->objectName();
        }
        return stops;
    }

    static QImage look(QWidget* widget)
    {
        QCoreApplication::processEvents();
        return widget->grab().toImage();
    }

private slots:
    void init()
    {
        window = std::make_unique<WindowFixture>();
        window->form.show();
        window->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window->form));
        dir = std::make_unique<TempDir>();
    }

    void cleanup()
    {
        QVERIFY(window->dialogs.errors.empty());
        window.reset();
        dir.reset();
    }

    // Every arrow key from each radio button of each group: the check moves
    // within the group, the focus stays in it, the other group keeps its
    // check, and the page written says so.
    void arrowKeysStayInTheirGroup_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        const QStringList all{"hleft", "hcenter", "hright", "venster", "mitten", "hoger"};
        for (const QString& start : all) {
            for (const auto& [key, name] : {std::pair{Qt::Key_Down, "Down"}, std::pair{Qt::Key_Up, "Up"},
                                            std::pair{Qt::Key_Right, "Right"}, std::pair{Qt::Key_Left, "Left"}})
                QTest::addRow("%s %s", qPrintable(start), name) << start << static_cast<int>(key);
        }
    }

    void arrowKeysStayInTheirGroup()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        const QStringList page{"hleft", "hcenter", "hright"};
        const QStringList column{"venster", "mitten", "hoger"};
        const bool inPage = page.contains(start);
        const QStringList& own = inPage ? page : column;
        const QStringList& other = inPage ? column : page;
        window->child<QRadioButton>(start)->click();
        window->child<QRadioButton>(start)->setFocus(Qt::MouseFocusReason);
        const QStringList otherBefore = checkedOf(other);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(focused(), static_cast<Qt::Key>(key));
            QVERIFY2(own.contains(focused()->objectName()), qPrintable(focused()->objectName()));
            QCOMPARE(checkedOf(own), QStringList{focused()->objectName()});
            QCOMPARE(checkedOf(other), otherBefore);
        }
        if (inPage) {  // the column's alignment is untouched, in the table and in the page
            QCOMPARE(static_cast<int>(window->form.conversionState().columns().column(1).align),
                     static_cast<int>(tabvane::AlignLeft));
            window->click("Button1");
            QVERIFY(window->paneText().find("<TD ALIGN=\"LEFT\">") != std::string::npos);
        }
    }

    // After either group has had the focus, the checked button of the
    // other still takes the Tab key, from both sides.
    void checkedButtonOfEachGroupStaysATabStop()
    {
        radio("hright")->click();
        radio("hright")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(stopsFrom(window->child<QScrollBar>("currcol"), 1), QStringList{"venster"});
        QCOMPARE(stopsFrom(window->child<QPushButton>("knapp"), 1, false), QStringList{"venster"});
        radio("mitten")->click();
        radio("mitten")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(stopsFrom(window->child<QWidget>("border"), 1), QStringList{"hright"});
        QCOMPARE(stopsFrom(window->child<QLineEdit>("bcol"), 1, false), QStringList{"hright"});
        // Arrows in the page group, then the column group is reached by Tab.
        radio("hright")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused()->objectName(), QString("hcenter"));
        QCOMPARE(stopsFrom(window->child<QScrollBar>("currcol"), 1), QStringList{"mitten"});
        QCOMPARE(stopsFrom(window->child<QWidget>("border"), 1), QStringList{"hcenter"});
    }

    // The preview, once shown, comes after the pane in the Tab order and
    // nowhere else.
    void previewComesAfterThePane()
    {
        window->action("Preview1")->trigger();
        QVERIFY(window->child<PreviewPane>("preview")->isVisible());
        QCOMPARE(stopsFrom(window->pane(), 15),
                 (QStringList{"preview", "Button1", "currcol", "venster", "knapp", "funtsize", "bold", "italic",
                              "numberButton", "totalBox", "border", "hcenter", "bcol", "bcolButton", "tabellhtm"}));
        QCOMPARE(stopsFrom(window->pane(), 2, false), (QStringList{"bcolButton", "bcol"}));
        QCOMPARE(stopsFrom(window->child<QPushButton>("Button1"), 2, false), (QStringList{"preview", "tabellhtm"}));
    }

    // The column selector and the preview look different with the focus.
    void focusIsVisible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("column selector") << "currcol";
        QTest::newRow("preview") << "preview";
    }

    void focusIsVisible()
    {
        QFETCH(QString, name);
        window->action("Preview1")->trigger();
        auto* widget = window->child<QWidget>(name);
        window->child<QPushButton>("Button1")->setFocus(Qt::TabFocusReason);
        const QImage without = look(widget);
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        const QImage with = look(widget);
        QVERIFY2(with != without, "no focus cue");
        window->child<QPushButton>("Button1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(look(widget), without);
    }
};

QTEST_MAIN(KeysAndFocusTest)
#include "keys_and_focus_test.moc"
