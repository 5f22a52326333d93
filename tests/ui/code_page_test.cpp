/*
 * Checks that the output pane keeps a page declared in an 8-bit code page as bytes in that code
 * page: loaded with setBytes, read back with bytes or through Save, shown as characters, and typed
 * into. pageIn builds a minimal page whose META tag names the charset. typeAt places the caret by
 * byte offset and sends key events one character at a time. A character the code page has no byte
 * for must be reported in the status bar, and Save and Open in Browser must then refuse. A page
 * that declares utf-8 is also kept byte for byte.
 */
#include "pane/output_pane.h"
#include "shown_window_test.h"

#include <QStatusBar>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace {

// A page that states `charset`, with `body` as its one cell.
std::string pageIn(const std::string& charset, const std::string& body)
{
    return "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset +
           "\">\r\n</HEAD>\r\n<BODY>\r\n <TABLE BORDER=0>\r\n  <TR>\r\n    <TD>" + body +
           "</TD>\r\n  </TR>\r\n </TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}

// Every byte value from 0 to 255 in order, including NUL, CR and LF, so the cell holds bytes the
// code page leaves undefined too.
std::string allBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Each name becomes one row of everyByteComesBackExactly.
const char* const kCodePages[] = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    "windows-1257", "windows-1258", "iso-8859-1",   "iso-8859-2",   "iso-8859-3",   "iso-8859-4",   "iso-8859-5",
    "iso-8859-6",   "iso-8859-7",   "iso-8859-8",   "iso-8859-9",   "iso-8859-10",  "iso-8859-11",  "iso-8859-13",
    "iso-8859-14",  "iso-8859-15",  "iso-8859-16",  "koi8-r",       "koi8-u",       "ibm866",       "windows-874",
};

}  // namespace

// An 8-bit page is shown and typed as its own code page and written back in
// it; what the code page cannot hold is refused, never lost.
class CodePageTest : public ShownWindowTest {
    Q_OBJECT

    OutputPane* pane() const { return window->pane(); }

    // Types `text` (UTF-8) into the pane at the first `where` of its text.
    void typeAt(const QString& where, const QString& text)
    {
        const QString shown = pane()->text();
        // The first match is used; the caller's text must appear before any other copy of it that
        // would move the caret.
        const auto at = shown.indexOf(where);
        QVERIFY(at >= 0);
        const QByteArray before = shown.left(at).toUtf8();
        // SCI_GOTOPOS takes a byte position, so the offset is the UTF-8 length of the text before
        // the match, not its character count. For example, an "é" before the match counts 2 bytes,
        // not 1.
        pane()->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(before.size()));
        pane()->setFocus();
        for (const QChar ch : text) {
            // Each character goes as a key press with only its text and no key code, so characters
            // with no key on the keyboard can still be typed.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(pane(), &key);
        }
        // Processing events lets the pane finish the insertion and any status message before the
        // caller checks.
        QCoreApplication::processEvents();
    }

private slots:
    // All 256 bytes, in each code page: back exactly as they came, also
    // those the code page leaves undefined.
    void everyByteComesBackExactly_data()
    {
        QTest::addColumn<QString>("charset");
        for (const char* name : kCodePages)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyByteComesBackExactly()
    {
        QFETCH(QString, charset);
        const std::string page = pageIn(charset.toStdString(), allBytes());
        // setBytes followed by bytes must give back the whole page unchanged.
        pane()->setBytes(page);
        QVERIFY(pane()->bytes() == page);
        // Also after an edit elsewhere, and through Save.
        typeAt(QStringLiteral("<BODY>"), QStringLiteral("x"));
        std::string expected = page;
        // The expected bytes get the one "x" just before the first <BODY>, where typeAt put the
        // caret.
        expected.insert(expected.find("<BODY>"), "x");
        QVERIFY(pane()->bytes() == expected);
        const QString target = QString::fromStdString(dir->path("all.htm"));
        window->save(target);
        // Save must raise no error dialog and write the same bytes the pane reports.
        QVERIFY(window->dialogs.errors.empty());
        QVERIFY(readFile(target.toStdString()) == expected);
    }

    // Each character shown as itself.
    void shownAsItself_data()
    {
        QTest::addColumn<QString>("charset");
        // Each row gives bytes in that code page and the characters the pane must show for them.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("windows-1250") << "windows-1250" << QByteArray("\x8A\xE8") << QString::fromUtf8("Šč");
        QTest::newRow("windows-1251") << "windows-1251" << QByteArray("\xC6\xE8\xE2") << QString::fromUtf8("Жив");
        QTest::newRow("windows-1252") << "windows-1252" << QByteArray("\x80\x93\x94\x96") << QString::fromUtf8("€“”–");
        QTest::newRow("windows-1253") << "windows-1253" << QByteArray("\xC1\xE2") << QString::fromUtf8("Αβ");
        QTest::newRow("windows-1254") << "windows-1254" << QByteArray("\xF0\xDE") << QString::fromUtf8("ğŞ");
        QTest::newRow("windows-1255") << "windows-1255" << QByteArray("\xE0\xE1") << QString::fromUtf8("אב");
        QTest::newRow("windows-1256") << "windows-1256" << QByteArray("\xC7\xC8") << QString::fromUtf8("اب");
        QTest::newRow("windows-1257") << "windows-1257" << QByteArray("\xD0\xE0") << QString::fromUtf8("Šą");
        QTest::newRow("windows-1258") << "windows-1258" << QByteArray("\xF0\x80") << QString::fromUtf8("đ€");
        QTest::newRow("iso-8859-2") << "iso-8859-2" << QByteArray("\xA9\xB9") << QString::fromUtf8("Šš");
        QTest::newRow("iso-8859-5") << "iso-8859-5" << QByteArray("\xB6\xD6") << QString::fromUtf8("Жж");
        QTest::newRow("iso-8859-7") << "iso-8859-7" << QByteArray("\xC1\xE2") << QString::fromUtf8("Αβ");
        QTest::newRow("iso-8859-15") << "iso-8859-15" << QByteArray("\xA4\xBD") << QString::fromUtf8("€œ");
        QTest::newRow("iso-8859-16") << "iso-8859-16" << QByteArray("\xAA\xBA") << QString::fromUtf8("Șș");
        QTest::newRow("koi8-r") << "koi8-r" << QByteArray("\xF6\xC9") << QString::fromUtf8("Жи");
        QTest::newRow("koi8-u") << "koi8-u" << QByteArray("\xA4\xB4") << QString::fromUtf8("єЄ");
    }

    void shownAsItself()
    {
        QFETCH(QString, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        pane()->setBytes(pageIn(charset.toStdString(), bytes.toStdString()));
        // The match includes the cell's tags, so the characters must stand alone between <TD> and
        // </TD>.
        QVERIFY2(pane()->text().contains(QStringLiteral("<TD>") + shown + QStringLiteral("</TD>")),
                 qPrintable(pane()->text()));
    }

    // Typed characters are written in the page's code page.
    void typedInItsCodePage_data()
    {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("typed");
        // Each row gives the characters typed and the bytes they must be saved as in that code
        // page.
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("windows-1251") << "windows-1251" << QString::fromUtf8("Ж") << QByteArray("\xC6");
        QTest::newRow("windows-1252 euro") << "windows-1252" << QString::fromUtf8("€") << QByteArray("\x80");
        QTest::newRow("windows-1252 dash and quotes")
            << "windows-1252" << QString::fromUtf8("–“”é") << QByteArray("\x96\x93\x94\xE9");
        QTest::newRow("koi8-r") << "koi8-r" << QString::fromUtf8("Ж") << QByteArray("\xF6");
        QTest::newRow("iso-8859-16") << "iso-8859-16" << QString::fromUtf8("Ș") << QByteArray("\xAA");
    }

    void typedInItsCodePage()
    {
        QFETCH(QString, charset);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        pane()->setBytes(pageIn(charset.toStdString(), "cell"));
        typeAt(QStringLiteral("cell"), typed);
        // An empty status message means every typed character fit the code page.
        QCOMPARE(window->form.statusBar()->currentMessage(), QString());
        const QString target = QString::fromStdString(dir->path("typed.htm"));
        window->save(target);
        QVERIFY(window->dialogs.errors.empty());
        // The text is typed before "cell", so the saved page is the original with the written
        // bytes in front of "cell".
        QCOMPARE(readFile(target.toStdString()), pageIn(charset.toStdString(), written.toStdString() + "cell"));
    }

    // A character the code page cannot hold: the status bar says so when it
    // is typed, and Save and Open in Browser refuse, naming it and its line;
    // nothing is written.
    void characterTheCodePageCannotHoldIsRefused()
    {
        // The page starts out valid in windows-1252; the character typed next has no byte in that
        // code page.
        pane()->setBytes(pageIn("windows-1252", "caf\xE9"));
        typeAt(QStringLiteral("caf"), QString::fromUtf8("Ж"));
        const QString status = window->form.statusBar()->currentMessage();
        QVERIFY2(status.contains(QString::fromUtf8("\"Ж\"")) && status.contains("line 8") &&
                     status.contains("windows-1252"),
                 qPrintable(status));
        // An existing file is the target, so the test can show that a refused Save leaves it
        // untouched.
        const std::string target = dir->write("old.htm", "old");
        window->save(QString::fromStdString(target));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        const QString error = window->dialogs.errors[0].text;
        QVERIFY2(error.contains(QString::fromUtf8("\"Ж\"")) && error.contains("line 8"), qPrintable(error));
        QCOMPARE(readFile(target), std::string("old"));
        // A refused Save to a new path must not even create the file.
        window->save(QString::fromStdString(dir->path("new.htm")));
        QVERIFY(!std::filesystem::exists(dir->path("new.htm")));
        window->action("OpenInBrowser1")->trigger();
        // Open in Browser refuses too, giving the third error, and nothing is handed to the
        // browser.
        QCOMPARE(window->dialogs.errors.size(), std::size_t{3});
        QVERIFY(window->dialogs.browsed.empty());
        // Taken out again, the page saves.
        pane()->undo();
        window->save(QString::fromStdString(target));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{3});
        QCOMPARE(readFile(target), pageIn("windows-1252", "caf\xE9"));
    }

    // From an input file through Create Html: the pane shows the text and
    // Save gives the page's bytes in its code page.
    void createHtmlFromAWindows1251Table()
    {
        // The table is given as raw 8-bit bytes. Create Html must mark the page windows-1251, show
        // the cells as the text checked below and keep these same bytes in the page.
        const std::string table = "\xC8\xEC\xFF;\xD6\xE5\xED\xE0\r\n\xC3\xF0\xF3\xF8\xE0;2,10\r\n";
        window->open(QString::fromStdString(dir->write("ru.skv", table)));
        // Clicking Button1 makes the page from the opened table, and no error dialog may follow.
        window->click("Button1");
        QVERIFY(window->dialogs.errors.empty());
        QVERIFY(pane()->text().contains(QString::fromUtf8("Имя")));
        QVERIFY(pane()->text().contains(QString::fromUtf8("Груша")));
        // paneText is searched for byte strings here, and the saved file is compared against it.
        const std::string page = window->paneText();
        QVERIFY(page.find("charset=windows-1251") != std::string::npos);
        QVERIFY(page.find("\xC3\xF0\xF3\xF8\xE0") != std::string::npos);
        const QString target = QString::fromStdString(dir->path("ru.htm"));
        window->save(target);
        // Save must write exactly the bytes the pane holds.
        QCOMPARE(readFile(target.toStdString()), page);
    }

    // A page that says utf-8 is held as its bytes, invalid ones included.
    void utf8PageStaysBytes()
    {
        // The cell mixes a valid UTF-8 sequence with bytes that are not valid UTF-8, and both must
        // survive loading and editing.
        const std::string page = pageIn("utf-8", "caf\xC3\xA9 \xFF\xFE");
        pane()->setBytes(page);
        QVERIFY(pane()->bytes() == page);
        // isUtf8 confirms the pane took the page as UTF-8 from its charset.
        QVERIFY(pane()->isUtf8());
        typeAt(QStringLiteral("caf"), QString::fromUtf8("Ж"));
        std::string expected = page;
        // The typed character is stored as its UTF-8 bytes, inserted just before "caf".
        expected.insert(expected.find("caf"), "\xD0\x96");
        QVERIFY(pane()->bytes() == expected);
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with every data
// row in turn.
QTEST_MAIN(CodePageTest)
#include "code_page_test.moc"
