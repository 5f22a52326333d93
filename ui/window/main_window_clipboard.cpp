#include "main_window.h"

#include "clipboard_page.h"
#include "clipboard_table.h"
#include "format_menu.h"
#include "page_writer.h"
#include "tab_text.h"
#include "text_sink.h"

// Edit > Paste Table and Edit > Copy Page.

void MainWindow::pasteTable()
{
    // Read and loaded before anything changes, as File > Open does.
    const ClipboardTable table = clipboardTable(clipboard->contents());
    const QString name = tr("Clipboard");
    conversion.loadBytes(std::string_view(table.bytes.constData(), static_cast<std::size_t>(table.bytes.size())),
                         name.toStdString(), table.dialect);
    inputPath = name;
    pasted = true;
    analyseColumns();
    setWindowTitle(tr("Tabvane [%1]").arg(name));
}

// The page for the current settings in the form email programs keep, and
// the table as TAB-separated text.
void MainWindow::copyPage()
{
    tabvane::PageFormat format = formatMenu->format();
    format.inlineStyles = true;
    std::string html;
    tabvane::TextSink sink(html, paneCapacity);
    tabvane::writePage(format, pageSettings(), conversion, sink);
    const tabvane::InputText& input = conversion.input();
    clipboard->setContents(
        pageForClipboard(html, tabvane::tabSeparatedText(input.text(), conversion.dialect()), input.codePage()));
}
