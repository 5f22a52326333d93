/*
 * Checks the Edit menu of a shown window: Paste Table turns clipboard contents into the current
 * table, and Copy Page puts both HTML and TAB-separated text on the scripted clipboard. Tests fill
 * window->clipboard before triggering Paste, then read the result through the title, the input
 * path, the column range and the page built by Button1. Copied HTML is parsed back into a
 * QTextDocument, and tableIn and cellText find the formats a rich-text field would keep. A refused
 * paste must leave the previous table, title and path exactly as they were.
 */
#include "shown_window_test.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <memory>

// Edit > Paste Table reads a table from the clipboard as File > Open reads
// a file; Edit > Copy Page puts the page there in the form email programs
// keep, and the table as TAB-separated text.
class EditMenuTest : public ShownWindowTest {
    Q_OBJECT

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    // Builds the page from the current table into the output pane.
    void createHtml() const { window->child<QPushButton>("Button1")->click(); }
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

    // The first table of a rich-text document.
    static QTextTable* tableIn(QTextDocument& document)
    {
        // Only the root frame's direct children are searched, so nullptr means no table at the top
        // level.
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table;
        }
        return nullptr;
    }

    static QTextCursor cellText(QTextTable* table, int row, int column)
    {
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor has to step past the cell's first character.
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.movePosition(QTextCursor::NextCharacter);  // the format of the cell's first character
        return cursor;
    }

private slots:
    void editMenuStandsBetweenFileAndProcess()
    {
        QStringList menus;
        QMenu* edit = nullptr;
        for (QAction* menu : window->form.menuBar()->actions()) {
            menus << menu->text();
            if (menu->text() == "&Edit")
                edit = menu->menu();
        }
        // Only the first three menus are fixed; any menus after Process are not checked.
        QCOMPARE(menus.mid(0, 3), (QStringList{"&File", "&Edit", "&Process"}));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->objectName(), QString("Edit1"));
        // Edit holds exactly the two commands checked below.
        QCOMPARE(edit->actions().size(), 2);
        QCOMPARE(action("PasteTable1")->text(), QString("&Paste Table"));
        QCOMPARE(action("PasteTable1")->shortcut(), QKeySequence("Ctrl+Shift+V"));
        QCOMPARE(action("CopyPage1")->text(), QString("&Copy Page"));
        QCOMPARE(action("CopyPage1")->shortcut(), QKeySequence("Ctrl+Shift+C"));
    }

    // Cells holding a line break, a quote and a TAB, as spreadsheets quote them.
    void pasteReadsTheSpreadsheetForm()
    {
        // Doubled quotes inside quotes give Pear "green", a quoted LF stays inside "two\nlines",
        // and a quoted TAB keeps "a\tb" as one cell. The header's two cells make the column range
        // 1 to 2.
        window->clipboard.put("text/plain", "Name\tNote\r\n\"Pear \"\"green\"\"\"\t\"two\nlines\"\r\n\"a\tb\"\t3\r\n");
        action("PasteTable1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->form.windowTitle(), QString("Tabvane [Clipboard]"));
        QCOMPARE(window->form.currentInputPath(), QString("Clipboard"));
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);
        createHtml();
        const std::string page = window->paneText();
        QVERIFY(page.find("<TITLE>Clipboard</TITLE>") != std::string::npos);
        QVERIFY(page.find(">Pear &quot;green&quot;<") != std::string::npos);
        // A line break inside a cell comes out as <BR>, just as the quotes above come out as
        // &quot;.
        QVERIFY(page.find(">two<BR>lines<") != std::string::npos);
        QVERIFY(page.find(">a\tb<") != std::string::npos);
        QCOMPARE(window->form.conversionState().dialect(), tabvane::kTabQuoted);
        // A pasted table has no folder for its page to go beside.
        window->dialogs.cancelFile();
        action("Save1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.back().directory, QString());
    }

    void pasteTakesCommaCsvWhereOffered()
    {
        auto data = std::make_unique<QMimeData>();
        // Both forms are offered, and both would yield a "y,z" cell, so only the dialect check
        // shows that the CSV form was the one read.
        data->setData("text/csv", "x,\"y,z\"\r\n");
        data->setText("x\ty,z");
        window->clipboard.setContents(std::move(data));
        action("PasteTable1")->trigger();
        QCOMPARE(window->form.conversionState().dialect(), tabvane::kCommaCsv);
        createHtml();
        QVERIFY(window->paneText().find(">y,z<") != std::string::npos);
    }

    // Nothing to paste, or text that is not UTF-8: a message, and the window
    // keeps the table it had.
    void refusedClipboardChangesNothing()
    {
        const QString path = file("t.txt", "a\tb\tc\r\n");
        window->open(path);
        struct Case {
            const char* name;
            std::function<void(ScriptedClipboard&)> fill;
            QString message;
        };
        // Each case gives a clipboard state, how to make it, and the exact message expected.
        const Case cases[] = {
            {"nothing", [](ScriptedClipboard& c) { c.data.reset(); }, "The clipboard holds no table."},
            {"empty text", [](ScriptedClipboard& c) { c.put("text/plain", ""); }, "The clipboard holds no table."},
            {"a picture only", [](ScriptedClipboard& c) { c.put("image/png", "\x89PNG"); },
             "The clipboard holds no table."},
            {"Latin-1", [](ScriptedClipboard& c) { c.put("text/plain", "caf\xe9\tx\r\n"); },
             "The clipboard's text is not UTF-8."},
            {"Latin-1 CSV", [](ScriptedClipboard& c) { c.put("text/csv", "caf\xe9,x\r\n"); },
             "The clipboard's text is not UTF-8."},
        };
        for (const Case& c : cases) {
            // Errors are cleared on each pass, so each case must produce exactly one message of
            // its own.
            window->dialogs.errors.clear();
            c.fill(window->clipboard);
            action("PasteTable1")->trigger();
            QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
            QCOMPARE(window->dialogs.errors[0].text, c.message);
            // The title, path, raw input and three-column range must all still be those of t.txt.
            QCOMPARE(window->form.windowTitle(), "Tabvane [" + path + "]");
            QCOMPARE(window->form.currentInputPath(), path);
            QCOMPARE(window->form.conversionState().input().text(), std::string_view("a\tb\tc\r\n"));
            QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 3);
        }
    }

    void copyPagePutsBothFormsAndTheModernLookOnTheCells()
    {
        window->open(file("fruit.skv", "Name;Price\r\nPear;\"2\"\r\n"));
        action("ModernPage1")->trigger();
        // Bold and "hoger" go to column 1, and italic goes to column 2 once the bar has moved.
        window->child<QCheckBox>("bold")->click();
        window->child<QRadioButton>("hoger")->click();
        window->child<QScrollBar>("currcol")->setValue(2);
        window->child<QCheckBox>("italic")->click();
        action("CopyPage1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        const QMimeData* data = window->clipboard.contents();
        QVERIFY(data != nullptr);
        QVERIFY(data->hasHtml());
        QVERIFY(data->hasText());
        // The .skv read keeps the quotes, so the cell is "2" with its quote marks. In the TAB text
        // it is wrapped in quotes with its own quotes doubled, giving """2""", and rows end in LF
        // only.
        QCOMPARE(data->text(), QString("Name\tPrice\nPear\t\"\"\"2\"\"\"\n"));
        const QString html = data->html();
        // The modern look is carried inline on rows and cells rather than in a <style> block.
        QVERIFY(!html.contains("<style>"));
        QVERIFY2(html.contains("<tr style=\"text-align:right;font-family:&quot;Arial&quot;;font-size:medium\">"
                               "<td class=\"c1\" align=\"right\" style=\"font-weight:bold\">Name"),
                 qPrintable(html));

        // Pasted into a rich-text field, the table keeps its look.
        QTextDocument document;
        document.setHtml(html);
        QTextTable* table = tableIn(document);
        QVERIFY(table != nullptr);
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 2);
        const QTextCursor name = cellText(table, 0, 0);
        QCOMPARE(name.charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(!name.charFormat().fontItalic());
        // The align attribute gives an absolute side, the same in a left-to-right table.
        QCOMPARE(name.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);
        QVERIFY(name.charFormat().fontFamilies().toStringList().contains("Arial"));
        // The price cell takes italic from column 2, and neither bold nor right alignment from
        // column 1.
        const QTextCursor price = cellText(table, 1, 1);
        QVERIFY(price.charFormat().fontItalic());
        QVERIFY(price.charFormat().fontWeight() != int(QFont::Bold));
        QCOMPARE(price.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    // The classic page carries its look in FONT tags and attributes already.
    void copyPageOfTheClassicPage()
    {
        window->open(file("t.skv", "a;b\r\n"));
        window->child<QCheckBox>("bold")->click();
        window->child<QRadioButton>("mitten")->click();
        action("CopyPage1")->trigger();
        const QMimeData* data = window->clipboard.contents();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text(), QString("a\tb\n"));
        QTextDocument document;
        document.setHtml(data->html());
        QTextTable* table = tableIn(document);
        QVERIFY(table != nullptr);
        const QTextCursor a = cellText(table, 0, 0);
        QCOMPARE(a.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(a.charFormat().fontFamilies().toStringList().contains("Arial"));
    }

    // The page copied keeps to mail's line length, and the status bar says
    // when a large webmail would clip it.
    void copyPageSaysWhenTheWebmailWouldClipIt()
    {
        // Two rows of 13,000 "x" hold about 26,000 bytes of cells, under 100 KB; nine rows hold
        // 117,000, over it.
        for (const int rows : {2, 9}) {
            std::string text = "Name;Note\r\n";
            for (int r = 0; r < rows; ++r)
                text += "Pear;" + std::string(13'000, 'x') + "\r\n";
            window->open(file("long.skv", text));
            // Cleared before each copy, so a message left by the first pass cannot satisfy the
            // second.
            window->form.statusBar()->clearMessage();
            action("CopyPage1")->trigger();
            const QString html = window->clipboard.contents()->html();
            for (const QString& line : html.split("\r\n"))
                QVERIFY2(line.toUtf8().size() <= 998, qPrintable(line.left(300)));
            const QString said = window->form.statusBar()->currentMessage();
            if (rows == 2)
                QCOMPARE(said, QString());
            else
                QCOMPARE(said, QString("The page copied is %1 KB; a large webmail clips a message past 100 KB.")
                                   .arg((html.toUtf8().size() + 1023) / 1024));
        }
    }

    // A page edited by hand goes as the pane holds it, edits and all.
    void copyPageOfAPageEditedByHand()
    {
        window->open(file("t.skv", "a;b\r\n"));
        window->click("Button1");
        OutputPane* pane = window->pane();
        // SCI_DOCUMENTEND moves the caret to the end, so the typed paragraph follows the built
        // page.
        pane->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QTest::keyClicks(pane, "<P>hand</P>");
        action("CopyPage1")->trigger();
        const QMimeData* data = window->clipboard.contents();
        QVERIFY(data != nullptr);
        QVERIFY(data->html().contains("<P>hand</P>"));
        // The text form still comes from the table, not from the edited pane.
        QCOMPARE(data->text(), QString("a\tb\n"));
        QVERIFY(window->dialogs.errors.empty());
    }

    // What Copy Page puts there, Paste Table reads back cell for cell.
    void copiedTextPastesBack()
    {
        // The CSV puts a TAB, doubled quotes and a CRLF inside quoted cells, the cases that need
        // quoting in the TAB form.
        window->open(file("t.csv", "\"a\tb\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",x\r\n"));
        action("CopyPage1")->trigger();
        const QByteArray text = window->clipboard.contents()->text().toUtf8();
        // Only the copied plain text is put back, so Paste reads the TAB form that Copy wrote.
        window->clipboard.put("text/plain", text);
        // Both pages are built as modern pages, which is also why the title tag below is lower
        // case.
        action("ModernPage1")->trigger();
        createHtml();
        const std::string fromFile = window->paneText();
        action("PasteTable1")->trigger();
        createHtml();
        std::string fromClipboard = window->paneText();
        QVERIFY(fromClipboard.find("<title>Clipboard</title>") != std::string::npos);
        // The heads differ, the pasted one naming Clipboard, so only the part from "<table" on is
        // compared.
        const auto body = [](const std::string& page) { return page.substr(page.find("<table")); };
        QCOMPARE(body(fromClipboard), body(fromFile));
    }
};

// Runs every private slot as a test under a created application.
QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"
