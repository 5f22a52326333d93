#include "pane/output_pane.h"
#include "pane/page_lexer.h"
#include "pane/page_styles.h"

#include <QtTest>

#include <string>

namespace {

// A page of `rows` rows, `width` bytes of text in each cell.
std::string page(int rows, std::size_t width = 8)
{
    std::string text = "<HTML>\r\n<BODY>\r\n <TABLE BORDER=0>\r\n";
    const std::string cell(width, 'x');
    for (int i = 0; i < rows; ++i)
        text += "  <TR>\r\n    <TD ALIGN=\"LEFT\">" + cell + "</TD>\r\n  </TR><!- TABVANE0 -->\r\n";
    return text + " </TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}

}  // namespace

class OutputPaneTest : public QObject {
    Q_OBJECT

    int styleAt(const OutputPane& pane, const std::string& text, const std::string& what, std::size_t offset = 0,
                std::size_t from = 0)
    {
        const auto at = text.find(what, from);
        if (at == std::string::npos)
            return -1;
        return static_cast<int>(
            pane.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at + offset)));
    }

private slots:
    // A new document over hand edits: one Undo brings the edited page back,
    // its own undo too; a page saved since, or one never edited, is not kept.
    void oneUndoBringsBackTheEditedPageANewDocumentReplaced()
    {
        OutputPane pane;
        pane.setBytes("<P>caf\xE9</P>\r\n");  // 8-bit, held in the guessed code page
        pane.setFocus();
        pane.setCursorPosition(0, 0);
        QTest::keyClicks(&pane, "mine");
        const std::string edited(pane.bytes());
        QCOMPARE(edited, std::string("mine<P>caf\xE9</P>\r\n"));
        pane.setBytes("new page");
        QCOMPARE(std::string(pane.bytes()), std::string("new page"));
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(std::string(pane.bytes()), edited);
        QVERIFY(pane.isModified());
        pane.undo();  // the edits' own undo goes on
        QCOMPARE(std::string(pane.bytes()), std::string("<P>caf\xE9</P>\r\n"));

        // Edits made in the new page are undone first.
        QTest::keyClicks(&pane, "again");
        pane.setBytes("newer");
        QTest::keyClicks(&pane, "x");
        pane.undo();
        QCOMPARE(std::string(pane.bytes()), std::string("newer"));
        pane.undo();
        QVERIFY(std::string(pane.bytes()).starts_with("again"));

        // Saved edits, and an unedited page, are not kept.
        pane.markSaved();
        pane.setBytes("saved over");
        pane.undo();
        QCOMPARE(std::string(pane.bytes()), std::string("saved over"));
        pane.setBytes("unedited over");
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(std::string(pane.bytes()), std::string("unedited over"));
    }

    // The pane holds exactly the bytes it was given, whichever way it shows
    // them: wrapped, or unwrapped for many lines or one very long line.
    void holdsTheDocumentsBytesAtEverySize_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("start") << 0 << 8 << true;
        QTest::newRow("a thousand rows") << 1000 << 8 << true;
        QTest::newRow("more lines than are wrapped") << 40'000 << 8 << false;
        QTest::newRow("a line longer than is wrapped") << 1 << 3'000'000 << false;
    }

    void holdsTheDocumentsBytesAtEverySize()
    {
        QFETCH(int, rows);
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        OutputPane pane;
        const std::string text = page(rows, static_cast<std::size_t>(width));
        // Written the way Create Html writes: into the pane's sink, in pieces.
        pane.setDocument(
            [&text](tabvane::Sink& sink) {
                for (std::size_t at = 0; at < text.size(); at += 4096)
                    sink.append(std::string_view(text).substr(at, 4096));
                sink.finish();
            },
            text.size());
        QCOMPARE(pane.bytes().size(), text.size());
        QVERIFY(pane.bytes() == text);
        QCOMPARE(pane.wrapMode() == QsciScintilla::WrapWord, wrapped);
        QCOMPARE(pane.SendScintilla(QsciScintilla::SCI_CANUNDO), 0L);
    }

    // Only the start of a line of half a megabyte is drawn; its bytes all stay,
    // and a note under it says so.
    void showsTheStartOfAVeryLongLine()
    {
        OutputPane pane;
        const std::string text = page(1, 500'000);
        pane.setBytes(text);
        QVERIFY(pane.bytes() == text);
        QTRY_VERIFY(qobject_cast<PageLexer*>(pane.lexer())->isColoured());
        const auto cell = text.find("xxx");
        const auto line = pane.SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(cell));
        const auto lineStart = static_cast<std::size_t>(
            pane.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
        const auto styleAt = [&pane](std::size_t at) {
            return static_cast<int>(pane.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        };
        QCOMPARE(styleAt(cell), int(page_styles::Text));
        QCOMPARE(styleAt(lineStart + PageLexer::kShownLineLength - 1), int(page_styles::Text));
        QCOMPARE(styleAt(lineStart + PageLexer::kShownLineLength), int(page_styles::Hidden));
        QCOMPARE(styleAt(text.find("</TD>")), int(page_styles::Hidden));
        QCOMPARE(styleAt(text.find("</TR>") + 1), int(page_styles::Tag));  // the next line is drawn again
        QVERIFY(pane.SendScintilla(QsciScintilla::SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line),
                                   static_cast<void*>(nullptr)) > 0);
        QCOMPARE(pane.SendScintilla(QsciScintilla::SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line + 1),
                                    static_cast<void*>(nullptr)),
                 0L);
    }

    // A line too long to lay out is kept and saved but not shown, and the
    // line above says so; a line joined to it by an edit is hidden too.
    void hidesALineTooLongToShow()
    {
        OutputPane pane;
        const std::string text = page(1, OutputPane::kUnshownLineLength + 1);
        pane.setBytes(text);
        const auto lineOf = [&pane](std::size_t at) {
            return pane.SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
        };
        const auto visible = [&pane](long line) {
            return pane.SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)) != 0;
        };
        const auto note = [&pane](long line) {
            QByteArray text(pane.SendScintilla(QsciScintilla::SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line),
                                               static_cast<void*>(nullptr)),
                            Qt::Uninitialized);
            pane.SendScintilla(QsciScintilla::SCI_ANNOTATIONGETTEXT, static_cast<unsigned long>(line), text.data());
            return QString::fromUtf8(text);
        };
        const long cellLine = lineOf(text.find("xxx"));
        QVERIFY(!visible(cellLine));
        QVERIFY(visible(cellLine - 1));
        QVERIFY(visible(cellLine + 1));
        QVERIFY2(note(cellLine - 1).startsWith(QStringLiteral("Line %1 holds").arg(cellLine + 1)),
                 qPrintable(note(cellLine - 1)));
        QVERIFY(pane.bytes() == text);

        // Delete at the end of the line above joins the two.
        const long above = cellLine - 1;
        pane.setCursorPosition(int(above), int(pane.SendScintilla(QsciScintilla::SCI_LINELENGTH,
                                                                  static_cast<unsigned long>(above))) -
                                               2);
        QTest::keyClick(&pane, Qt::Key_Delete);
        QCoreApplication::processEvents();
        std::string joined = text;
        joined.erase(text.rfind("\r\n", text.find("xxx")), 2);
        QVERIFY(pane.bytes() == joined);
        QVERIFY(!visible(lineOf(joined.find("xxx"))));
        QVERIFY(visible(lineOf(joined.find("xxx")) - 1));
    }

    // A page of one line too long to show is shown as far as it can be.
    void showsAPageOfOneLongLine()
    {
        OutputPane pane;
        const std::string text(OutputPane::kUnshownLineLength + 1, 'x');
        pane.setBytes(text);
        QVERIFY(pane.SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 0UL) != 0);
        QVERIFY(pane.bytes() == text);
    }

    // Colours as a browser reads the page: the row comment ends at its -->,
    // and what follows it is markup and text again.
    void coloursThePageAsABrowserReadsIt()
    {
        OutputPane pane;
        const std::string text = "<HTML>\r\n<TITLE>a &amp; b</TITLE>\r\n <TABLE BORDER=1>\r\n  <TR>\r\n"
                                 "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">Pear<BR>x</FONT></TD>\r\n"
                                 "  </TR><!- TABVANE0 -->\r\n  <TR>\r\n  </TR><!- TABVANE0 -->\r\n"
                                 "<!-- a real\r\ncomment --> after\r\n<TD\r\nALIGN=\"x\">y\r\n</HTML>\r\n";
        pane.setBytes(text);
        using namespace page_styles;
        QCOMPARE(styleAt(pane, text, "<HTML>"), int(Tag));
        QCOMPARE(styleAt(pane, text, "a &amp;"), int(Text));
        QCOMPARE(styleAt(pane, text, "&amp;", 2), int(Entity));
        QCOMPARE(styleAt(pane, text, "BORDER"), int(AttributeName));
        QCOMPARE(styleAt(pane, text, "=1", 1), int(AttributeValue));
        QCOMPARE(styleAt(pane, text, "TD ALIGN"), int(Tag));
        QCOMPARE(styleAt(pane, text, "\"LEFT\""), int(AttributeValue));
        QCOMPARE(styleAt(pane, text, "\"LEFT\"", 5), int(AttributeValue));
        QCOMPARE(styleAt(pane, text, "Pear"), int(Text));
        QCOMPARE(styleAt(pane, text, "<BR>", 1), int(Tag));
        QCOMPARE(styleAt(pane, text, "<!- TABVANE0"), int(Comment));
        QCOMPARE(styleAt(pane, text, "TABVANE0 -->", 11), int(Comment));
        // Every row after the first comment is drawn as markup again.
        const auto secondRow = text.find("  <TR>", text.find("TABVANE0"));
        QCOMPARE(styleAt(pane, text, "<TR>", 1, secondRow), int(Tag));
        QCOMPARE(styleAt(pane, text, "TABVANE0 -->", 12, secondRow), int(Text));  // the line break after it
        QCOMPARE(styleAt(pane, text, "comment -->"), int(Comment));
        QCOMPARE(styleAt(pane, text, " after"), int(Text));
        QCOMPARE(styleAt(pane, text, "ALIGN=\"x\""), int(AttributeName));  // a tag across lines
        QCOMPARE(styleAt(pane, text, "y\r\n</HTML>"), int(Text));
        QCOMPARE(styleAt(pane, text, "</HTML>", 2), int(Tag));
    }

    // A large page is coloured in slices while the window is idle, from its
    // start; a jump to its end before then colours the lines it shows at once.
    void coloursALargePageInSlices()
    {
        OutputPane pane;
        const std::string text = page(40'000);
        QVERIFY(text.size() > 2 * PageLexer::kSlice);
        pane.setBytes(text);
        auto* lexer = qobject_cast<PageLexer*>(pane.lexer());
        QVERIFY(!lexer->isColoured());
        const auto middle = text.size() / 2;
        QCOMPARE(styleAt(pane, text, "<TR>", 0, middle), 0);  // not coloured yet
        lexer->styleText(0, static_cast<int>(text.size()));  // what Scintilla asks at Ctrl+End
        QCOMPARE(styleAt(pane, text, "</HTML>", 2, text.size() - 20), int(page_styles::Tag));
        QCOMPARE(styleAt(pane, text, "<TR>", 0, middle), 0);  // the slices have not reached it
        QTRY_VERIFY(lexer->isColoured());
        QCOMPARE(styleAt(pane, text, "<TR>", 0, middle), int(page_styles::Tag));
        QCOMPARE(styleAt(pane, text, "TABVANE0", 0, middle), int(page_styles::Comment));
        QCOMPARE(styleAt(pane, text, "</HTML>", 2, text.size() - 20), int(page_styles::Tag));
    }

    // Typing restyles from the line it touches, in the state the line before
    // ended in.
    void editsAreColouredAgain()
    {
        OutputPane pane;
        const std::string text = "<P>\r\ntext\r\n";
        pane.setBytes(text);
        pane.setCursorPosition(0, 3);
        QTest::keyClicks(&pane, "<!--");
        const std::string edited(pane.bytes());
        pane.SendScintilla(QsciScintilla::SCI_COLOURISE, 0UL, -1L);
        QCOMPARE(styleAt(pane, edited, "text"), int(page_styles::Comment));
        QCOMPARE(edited, std::string("<P><!--\r\ntext\r\n"));
    }
};

QTEST_MAIN(OutputPaneTest)
#include "output_pane_test.moc"
