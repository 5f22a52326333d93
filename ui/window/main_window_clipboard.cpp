#include "window/main_window.h"

#include "conversion/page_writer.h"
#include "page/tab_text.h"
#include "page/text_sink.h"
#include "pane/output_pane.h"
#include "text/page_charset.h"
#include "window/clipboard_page.h"
#include "window/clipboard_table.h"
#include "window/format_menu.h"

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
    tabvane::writePage(format, pageSettings(), conversion, sink);
    clipboard->setContents(pageForClipboard(html, table, input.codePage()));
}
