/*
 * Checks the main window's about dialog through a WindowFixture that each test gets new. init
 * builds the fixture and shows the main form, and cleanup destroys it, so no dialog state carries
 * from one test to the next. The data-driven test reads each label's text by object name. The look
 * and layout tests inspect the colours, fonts, flags and geometry of the dialog's direct children.
 * The other tests trigger the about action and drive the shown dialog with keys and clicks,
 * reading the fixture's record of modal showings.
 */
#include "fixture/window_fixture.h"
#include "project/version.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

class AboutDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;
    // Both point into members of the fixture, so they are valid only between init and cleanup.
    MainWindow* form = nullptr;
    AboutDialog* about = nullptr;

private slots:
    void init()
    {
        // A new fixture for each test means a position or result left by one test cannot reach the
        // next.
        window = std::make_unique<WindowFixture>();
        form = &window->form;
        about = &window->about;
        // Only the main form is shown; createdHiddenWithItsTexts relies on the dialog staying
        // hidden after this.
        form->show();
    }

    void cleanup()
    {
        // Resetting destroys the form and dialog that the raw pointers point into. Nulling the
        // pointers afterwards keeps a dangling pointer out of the next test.
        window.reset();
        form = nullptr;
        about = nullptr;
    }

    // Each row pairs a label's object name with its expected text, and the rows need not be in
    // label order. Label1's row builds its text from the version constant, so that line follows
    // the constant without editing the test.
    void createdHiddenWithItsTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label2") << "Label2"
                                << "This program converts tables from Excel, Lotus 123 etc. to HTML tables.";
        QTest::newRow("Label7") << "Label7"
                                << "HOW TO CONVERT EXCEL FILES TO HTML USING Tabvane";
        QTest::newRow("Label3") << "Label3"
                                << "1. Open your Excel Table in Excel";
        QTest::newRow("Label4") << "Label4"
                                << "2. Chose the table you wish to convert to html.";
        QTest::newRow("Label5") << "Label5"
                                << "3. Save As SKV file (SemiColon delimited) or TXT file (Tab delimited)";
        QTest::newRow("Label6")
            << "Label6"
            << "4. Open the SKV or TXT file in this program. Change the attributes of the table if you want to.";
        QTest::newRow("Label8") << "Label8"
                                << "5. Press the \"Create Html\" button.";
        QTest::newRow("Label9") << "Label9"
                                << "6. Now you can either Cut and Paste the HTML code or Save it!";
        QTest::newRow("Label1")
            << "Label1"
            << QStringLiteral("Tabvane         Version %1      Build 250.497").arg(QLatin1String(tabvane::kVersion));
    }

    void createdHiddenWithItsTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QLabel* labels[] = {window->aboutChild<QLabel>("Label1"), window->aboutChild<QLabel>("Label2"),
                            window->aboutChild<QLabel>("Label3"), window->aboutChild<QLabel>("Label4"),
                            window->aboutChild<QLabel>("Label5"), window->aboutChild<QLabel>("Label6"),
                            window->aboutChild<QLabel>("Label7"), window->aboutChild<QLabel>("Label8"),
                            window->aboutChild<QLabel>("Label9")};
        // The name is "Label" plus a number, so mid(5) takes the number and minus one makes it an
        // index. For Label7, mid(5) gives "7", toInt gives 7 and the index is 6, the seventh
        // entry. The array holds Label1 to Label9 in order, so a row's name must stay within those
        // nine.
        const int index = label.mid(5).toInt() - 1;
        QCOMPARE(labels[index]->text(), text);
        // Building the fixture and showing the form must not show the dialog.
        QVERIFY(!about->isVisible());
    }

    void lookOfTheDialog()
    {
        QCOMPARE(about->windowTitle(), QString("About Tabvane"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        // Neither a close button nor a system menu is offered;
        // helpAboutShowsItModallyAndOkClosesIt checks that Escape does not close the dialog
        // either.
        QVERIFY(!(about->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(window->aboutChild<QLabel>("Label2")->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(window->aboutChild<QLabel>("Label2")->font().bold());
        // The headline stands out from the steps below it.
        QVERIFY(window->aboutChild<QLabel>("Label2")->font().pixelSize() >
                window->aboutChild<QLabel>("Label3")->font().pixelSize());
        QCOMPARE(window->aboutChild<QLabel>("Label1")->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The picture label scales its contents. everyControlIsWholeAndApart then requires the
        // label to be exactly the pixmap's size, so the scaling never actually stretches it.
        QVERIFY(window->aboutChild<QLabel>("Image1")->hasScaledContents());
        QVERIFY(!window->aboutChild<QLabel>("Image1")->pixmap().isNull());
        // The ampersand makes O the button's mnemonic, which theKeyOPressesOk relies on.
        QCOMPARE(window->aboutChild<QPushButton>("ok")->text(), QString("&OK"));
        QVERIFY(about->isModal());
    }

    // Every control lies inside the dialog and apart from the others, and
    // each shows its text or picture whole.
    void everyControlIsWholeAndApart()
    {
        const QList<QWidget*> controls = about->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Only direct children are counted, so adding or removing a control means changing this
        // count. The loop below compares every ordered pair, so an overlap is reported from either
        // side.
        QCOMPARE(controls.size(), 11);  // nine texts, the picture and OK
        for (QWidget* control : controls) {
            const QString name = control->objectName();
            QVERIFY2(about->rect().contains(control->geometry()), qPrintable(name + " is cut by the dialog's edge"));
            for (QWidget* other : controls) {
                if (other != control)
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(name + " overlaps " + other->objectName()));
            }
            // Only labels with text are checked for clipping; the picture label has none and is
            // checked separately below.
            if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->text().isEmpty()) {
                // A word-wrapping label keeps its width and grows downward, so it needs the height
                // it takes at its current width. A label that does not wrap needs its whole size
                // hint.
                const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                                       : label->sizeHint();
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         qPrintable(name + " cuts its text"));
            }
        }
        // The picture is drawn at its own size, not stretched.
        const QLabel* picture = window->aboutChild<QLabel>("Image1");
        // deviceIndependentSize divides the pixel size by the device pixel ratio, so a
        // high-resolution pixmap is compared at its logical size.
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), picture->size());
        const QPushButton* ok = window->aboutChild<QPushButton>("ok");
        QVERIFY2(ok->sizeHint().width() <= ok->width() && ok->sizeHint().height() <= ok->height(), "OK is cut");
    }

    void helpAboutShowsItModallyAndOkClosesIt()
    {
        window->action("AboutTabvane1")->trigger();
        // The fixture's record of modal showings must hold exactly this dialog, once.
        QCOMPARE(window->dialogs.modals.size(), std::size_t{1});
        QCOMPARE(window->dialogs.modals[0], static_cast<QDialog*>(about));
        QVERIFY(about->isVisible());
        // Waiting until the dialog is the active window makes the focus check below dependable.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->aboutChild<QPushButton>("ok")));
        // Escape is sent while the dialog is up, and the dialog must still be visible afterwards.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(about->isVisible());  // only OK closes it
        // Space on the focused button clicks it.
        QTest::keyClick(window->aboutChild<QPushButton>("ok"), Qt::Key_Space);
        QVERIFY(!about->isVisible());
        // OK closes the dialog without accepting it: the result stays QDialog::Rejected.
        QCOMPARE(about->result(), int(QDialog::Rejected));
    }

    // O is OK's accelerator: the plain key presses it, as Alt+O does.
    void theKeyOPressesOk_data()
    {
        // Modifiers travel as int and are turned back into Qt::KeyboardModifiers when the key is
        // sent.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("O") << int(Qt::NoModifier);
        QTest::newRow("Shift+O") << int(Qt::ShiftModifier);
        QTest::newRow("Alt+O") << int(Qt::AltModifier);
    }

    void theKeyOPressesOk()
    {
        QFETCH(int, modifiers);
        window->action("AboutTabvane1")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // P is no accelerator, so the dialog must stay open; this shows that the O below closes it
        // as OK's key, not just as any key.
        QTest::keyClick(about, Qt::Key_P);
        QVERIFY(about->isVisible());
        // The key goes to whatever holds focus, which helpAboutShowsItModallyAndOkClosesIt shows
        // to be OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::KeyboardModifiers(modifiers));
        // QTRY_VERIFY keeps the event loop running until the dialog hides or the timeout passes.
        QTRY_VERIFY(!about->isVisible());  // Alt+O animates the click
    }

    void secondShowingIsTheSameDialogWhereItWasLeft()
    {
        window->action("AboutTabvane1")->trigger();
        // The dialog is moved while shown, then closed and opened again. The second showing must
        // be the same object, second in the modal record, at the same place and with its texts
        // intact.
        about->move(40, 30);
        // The position is read back rather than assumed, because the window system may place the
        // dialog away from the requested 40, 30.
        const QPoint left = about->pos();
        window->aboutChild<QPushButton>("ok")->click();
        window->action("AboutTabvane1")->trigger();
        QCOMPARE(window->dialogs.modals.size(), std::size_t{2});
        QCOMPARE(window->dialogs.modals[1], static_cast<QDialog*>(about));
        QCOMPARE(about->pos(), left);
        QCOMPARE(window->aboutChild<QLabel>("Label7")->text(),
                 QString("HOW TO CONVERT EXCEL FILES TO HTML USING Tabvane"));
        window->aboutChild<QPushButton>("ok")->click();
    }
};

// QTEST_MAIN creates the application object that widgets need and runs each private slot as a
// test, with init before it and cleanup after it.
QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
