/*
 * Checks that a family picked in the font dialog reaches a column as a face name. A trailing
 * bracketed foundry tag is dropped, and a Liberation family becomes the classic face it stands in
 * for when that face is not installed here. Each data row queues a QFont on the fixture's font
 * answers, clicks the font button, and then compares three things: the label, the face stored in
 * the conversion state, and the FACE attribute in the page Button1 writes. init shows a fresh
 * window for every row, and cleanup fails the row if any error dialog was raised.
 */
#include "fixture/window_fixture.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The face a column gets from the font dialog is a name browsers know.
class FontNamesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> window;

    // The classic face when it is missing here, else the family as picked.
    static QString standIn(const QString& classic, const QString& family)
    {
        // The expectation depends on the machine. With Arial installed, standIn("Arial",
        // "Liberation Sans") expects "Liberation Sans" unchanged; without Arial it expects
        // "Arial".
        return QFontDatabase::hasFamily(classic) ? family : classic;
    }

private slots:
    void init()
    {
        window = std::make_unique<WindowFixture>();
        window->form.show();
    }

    void cleanup()
    {
        QVERIFY(window->dialogs.errors.empty());
        window.reset();
    }

    void faceWrittenAndShown_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("face");
        QTest::newRow("foundry tag") << "C059 [UKWN]"
                                     << "C059";
        QTest::newRow("lowercase foundry") << "D050000L [urw]"
                                           << "D050000L";
        QTest::newRow("plain family") << "DejaVu Sans"
                                      << "DejaVu Sans";
        // Only a tag at the end of the name is removed; brackets in the middle stay part of the
        // face.
        QTest::newRow("brackets inside the name") << "Foo [Bar] Baz"
                                                  << "Foo [Bar] Baz";
        QTest::newRow("Liberation Sans") << "Liberation Sans" << standIn("Arial", "Liberation Sans");
        QTest::newRow("Liberation Serif") << "Liberation Serif" << standIn("Times New Roman", "Liberation Serif");
        QTest::newRow("Liberation Mono") << "Liberation Mono" << standIn("Courier New", "Liberation Mono");
        QTest::newRow("Liberation Sans, foundry tag")
            << "Liberation Sans [1ASC]" << standIn("Arial", "Liberation Sans");
    }

    void faceWrittenAndShown()
    {
        QFETCH(QString, picked);
        QFETCH(QString, face);
        QFont font;
        font.setFamily(picked);
        QCOMPARE(font.family(), picked);  // as the dialog hands it over
        // The answer is queued before the click, so the dialog the button opens is answered with
        // this font.
        window->dialogs.fontAnswers.emplace_back(font);
        window->child<QPushButton>("knapp")->click();
        QCOMPARE(window->child<QLabel>("fontval")->text(), face);
        // Column 1 is the one the selector shows in a freshly opened window, so it is the column
        // the font button changed.
        QCOMPARE(QString::fromStdString(window->form.conversionState().columns().column(1).face), face);
        window->click("Button1");
        // The written page must carry the face exactly as shown, inside a quoted FACE attribute.
        const std::string written = "FACE=\"" + face.toStdString() + "\"";
        QVERIFY2(window->paneText().find(written) != std::string::npos, written.c_str());
    }
};

QTEST_MAIN(FontNamesTest)
#include "font_names_test.moc"
