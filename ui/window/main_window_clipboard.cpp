#include "window/main_window.h"

#include "conversion/page_writer.h"
#include "page/mail_page_writer.h"
#include "page/markdown_writer.h"
#include "page/tab_text.h"
#include "page/text_sink.h"
#include "pane/output_pane.h"
#include "text/page_charset.h"
#include "window/clipboard_page.h"
#include "window/clipboard_table.h"
#include "window/format_menu.h"

#include <QStatusBar>

// Edit > Paste Table and Edit > Copy Page.

void MainWindow::pasteTable()
{
    if (!unsavedSettled())
        return;
    // Read and loaded before anything changes, as File > Open does.
    const ClipboardTable table = clipboardTable(clipboard->contents());
    const QString name = tr("Clipboard");
    conversion.loadBytes(std::string_view(table.bytes.constData(), static_cast<std::size_t>(table.bytes.size())),
                         name.toStdString(), table.dialect);
    inputPath = name;
    sheetName.clear();
    pasted = true;
    setPagePath({});
    analyseColumns();
    setWindowTitle(tr("Tabvane [%1]").arg(name));
}

// The page in the form email programs keep (written for the current
// settings, each cell carrying its look), and the table as TAB-separated
// text. A page edited by hand in the pane goes as the pane holds it: the
// edits are the user's, and no writer knows them.
void MainWindow::copyPage()
{
    const tabvane::InputText& input = conversion.input();
    if (formatMenu->format().kind == tabvane::PageKind::Markdown) {
        // The Markdown as text, and the table it stands for as a page.
        std::string markdown;
        if (outputPane->isModified() && paneKind == tabvane::PageKind::Markdown) {
            markdown = outputPane->bytes();
        } else {
            tabvane::TextSink sink(markdown, paneCapacity);
            tabvane::writePage(formatMenu->format(), pageSettings(), conversion, sink);
        }
        const std::string html = renderedMarkdown();
        clipboard->setContents(pageForClipboard(html, markdown, input.codePage()));
        sayWhenClipped(html.size());
        return;
    }
    const std::string table = tabvane::tabSeparatedText(input.text(), conversion.dialect());
    if (outputPane->isModified()) {
        const std::string edited(outputPane->bytes());  // refuses a character its code page cannot hold
        const std::string stated = tabvane::statedCharset(edited);
        clipboard->setContents(pageForClipboard(edited, table, stated.empty() ? input.codePage() : stated));
        return;
    }
    tabvane::PageFormat format = formatMenu->format();
    format.inlineStyles = true;
    std::string html;
    tabvane::TextSink sink(html, paneCapacity);
    // The classic page too keeps to the lines mail carries (the modern
    // page's email form does already).
    tabvane::MailLineSink lines(sink);
    tabvane::writePage(format, pageSettings(), conversion, lines);
    clipboard->setContents(pageForClipboard(html, table, input.codePage()));
    sayWhenClipped(html.size());
}

void MainWindow::sayWhenClipped(std::size_t size)
{
    if (tabvane::clippedByWebmail(size))
        statusBar()->showMessage(tr("The page copied is %1 KB; a large webmail clips a message past %2 KB.")
                                     .arg((size + 1023) / 1024)
                                     .arg(tabvane::kWebmailClipSize / 1024));
}

std::string MainWindow::renderedMarkdown() const
{
    tabvane::PageFormat format = tabvane::renderedForm(formatMenu->format());
    // The form email programs keep, as Copy Page gives it for any page.
    format.inlineStyles = true;
    std::string html;
    tabvane::TextSink sink(html, paneCapacity);
    tabvane::writePage(format, pageSettings(), conversion, sink);
    return html;
}
