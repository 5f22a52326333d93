/*
 * Drives the shown main window through its Markdown format and checks each place the Markdown
 * reaches: the pane, the saved file, the preview and the clipboard. Each test builds on openFruit,
 * which loads a two-row semicolon table and sets Markdown, a header row, bold and right alignment.
 * expectedMarkdown writes the same conversion state through writePage, so the pane and the
 * clipboard text are compared against that one writer. The preview and the clipboard HTML are
 * checked as rendered tables, not as Markdown text. Scintilla's per-byte style values show whether
 * the pane coloured its text.
 */
#include "conversion/page_writer.h"
#include "document_text.h"
#include "page/markdown_writer.h"
#include "pane/output_pane.h"
#include "preview/preview_pane.h"
#include "shown_window_test.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <fstream>
#include <sstream>

// Format > Markdown: the pane holds the Markdown table, uncoloured; Save
// writes .md; the preview and Copy Page give the table it stands for.
class MarkdownWindowTest : public ShownWindowTest {
    Q_OBJECT

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    // Writes the bytes under the given name in the test directory and hands back the path that
    // write returns, as a QString for window->open.
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }
    void createHtml() const { window->child<QPushButton>("Button1")->click(); }
    PreviewPane* preview() const { return window->child<PreviewPane>("preview"); }

    // The fruit table, Markdown chosen with a header row, column 1 bold and right.
    void openFruit()
    {
        window->open(file("fruit.skv", "Name;Price\r\nPear <ripe>;2,10\r\n"));
        action("Markdown1")->trigger();
        action("FirstRowIsHeader1")->trigger();
        window->child<QCheckBox>("bold")->click();
        window->child<QRadioButton>("hoger")->click();
    }

    // Runs writePage on the window's own conversion state, with a Markdown format that has a
    // header row and default page settings. The pane and clipboard tests compare against this,
    // while the literal in the pane test pins the exact bytes.
    std::string expectedMarkdown() const
    {
        std::string markdown;
        StringSink sink(markdown, std::string::npos);
        tabvane::PageFormat format;
        format.kind = tabvane::PageKind::Markdown;
        format.header = true;
        tabvane::writePage(format, tabvane::PageSettings{}, window->form.conversionState(), sink);
        return markdown;
    }

    // Searches only the root frame's direct child frames and returns the first that is a table; it
    // returns null when there is none.
    static QTextTable* tableIn(QTextDocument& document)
    {
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table;
        }
        return nullptr;
    }

private slots:
    // Choosing Markdown unchecks both page kinds. Only the header, caption and number-alignment
    // options stay enabled; striped rows and table-only are disabled.
    void markdownTakesTheHeaderAndTheCaptionOnly()
    {
        action("Markdown1")->trigger();
        QVERIFY(!action("ClassicPage1")->isChecked());
        QVERIFY(!action("ModernPage1")->isChecked());
        for (const char* name : {"FirstRowIsHeader1", "Caption1", "AlignNumbersRight1"})
            QVERIFY2(action(name)->isEnabled(), name);
        for (const char* name : {"StripedRows1", "TableOnly1"})
            QVERIFY2(!action(name)->isEnabled(), name);
    }

    void thePaneHoldsTheMarkdownUncolouredAndSaveWritesMd()
    {
        openFruit();
        createHtml();
        const std::string markdown = window->paneText();
        QCOMPARE(markdown, expectedMarkdown());
        // Bold on column 1 wraps both of its cells in **. The row '--:' right-aligns column 1 and
        // ':--' leaves column 2 left. '<ripe>' becomes entities, and each row ends in a plain
        // newline, not the input's CRLF.
        QCOMPARE(markdown, std::string("| **Name** | Price |\n| --: | :-- |\n| **Pear &lt;ripe&gt;** | 2,10 |\n"));
        // The entity and the bold markers are text, as every other character.
        OutputPane* pane = window->pane();
        // Style 0 at every byte means nothing was coloured, not even the entity or the asterisks.
        for (long at = 0; at < static_cast<long>(markdown.size()); ++at)
            QCOMPARE(pane->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at)), 0L);

        // The save request must offer the Markdown filter and the md suffix. The written file must
        // equal the pane byte for byte; it is read in binary so no line ending is translated.
        const QString target = QString::fromStdString(dir->path("fruit"));
        window->save(target);
        const FileDialogSetup& asked = window->dialogs.fileRequests.back();
        QCOMPARE(asked.filters.front(), QString("Markdown files (*.md)"));
        QCOMPARE(asked.defaultSuffix, QString("md"));
        std::ifstream saved(target.toStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << saved.rdbuf();
        QCOMPARE(bytes.str(), markdown);

        // Back to a page: coloured again, and saved as .htm.
        action("ClassicPage1")->trigger();
        createHtml();
        QVERIFY(pane->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, 1UL) != 0L);  // inside <HTML>
        // With a cancel queued, Save As only asks and writes nothing, so just the suffix it offers
        // is checked.
        window->dialogs.cancelFile();
        action("SaveAs1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.back().defaultSuffix, QString("htm"));
    }

    void thePreviewShowsTheTableTheMarkdownStandsFor()
    {
        window->action("Preview1")->setChecked(true);
        openFruit();
        createHtml();
        // QTRY_VERIFY polls until the preview's HTML holds a table, and only then is the HTML
        // read.
        QTRY_VERIFY(preview()->page().html.contains("<table"));
        const QString html = preview()->page().html;
        // No Markdown syntax may reach the preview, and the entity must stay escaped. The header
        // row must become column header cells.
        QVERIFY2(!html.contains("| :--") && !html.contains("**"), qPrintable(html));
        QVERIFY2(html.contains("Pear &lt;ripe&gt;"), qPrintable(html));
        QVERIFY(html.contains("<th scope=\"col\""));
    }

    void copyPageGivesTheMarkdownAndTheRenderedTable()
    {
        openFruit();
        // Copy Page runs straight after opening, with no Create Html before it, and must report no
        // error.
        action("CopyPage1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        const QMimeData* data = window->clipboard.contents();
        QVERIFY(data != nullptr);
        QCOMPARE(data->text().toStdString(), expectedMarkdown());
        QTextDocument document;
        // The clipboard HTML is parsed back by QTextDocument to check the table as a reader sees
        // it: two rows by two columns.
        document.setHtml(data->html());
        QTextTable* table = tableIn(document);
        QVERIFY(table != nullptr);
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 2);
        // The cursor steps one character into the pear cell, so charFormat gives that character's
        // format rather than the one before it. The alignment is masked to its horizontal part
        // without AlignAbsolute, so it compares equal to AlignRight.
        QTextCursor pear = table->cellAt(1, 0).firstCursorPosition();
        pear.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(pear.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(pear.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);
        // The cell's text comes back with the entities decoded.
        QCOMPARE(table->cellAt(1, 0).firstCursorPosition().block().text(), QString("Pear <ripe>"));

        // Edited by hand, the Markdown goes as the pane holds it.
        createHtml();
        // Text is appended at the document end and the modified flag is set, so the pane now
        // differs from what the writer gives. Copy Page must then copy the pane's text and still
        // render it as an HTML table.
        window->pane()->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        window->pane()->insert(QStringLiteral("| x | y |\n"));
        window->pane()->setModified(true);
        action("CopyPage1")->trigger();
        QVERIFY(window->clipboard.contents()->text().endsWith("| x | y |\n"));
        QVERIFY(window->clipboard.contents()->html().contains("<table"));
    }
};

QTEST_MAIN(MarkdownWindowTest)
#include "markdown_window_test.moc"
