/*
 * Opens a workbook and lets the user pick a sheet when there is more than one. It turns that sheet
 * into comma-separated text in memory and loads it with the sheet's spans. sheetName is kept only
 * for a sheet other than the active one.
 */
#include "window/main_window.h"

#include "conversion/workbook_input.h"
#include "records/dialect.h"
#include "text/input_text.h"
#include "window/busy_cursor.h"

#include <QStringList>

#include <utility>

// The sheet is read and loaded before anything changes, so a failed Open
// or a Cancel leaves the window as it was.
void MainWindow::openWorkbook(const QString& name, const std::string& path)
{
    tabvane::workbook::Workbook book = tabvane::openWorkbookFile(path);
    std::size_t index = book.activeSheet();
    // A single sheet is taken as it is, without a question.
    if (book.sheets().size() > 1) {
        QStringList names;
        for (const tabvane::workbook::SheetEntry& sheet : book.sheets())
            names << QString::fromStdString(sheet.name);
        const std::optional<int> chosen =
            dialogs.chooseItem(this, tr("Choose a sheet"), tr("Sheet:"), names, static_cast<int>(index));
        if (!chosen)
            return;
        index = static_cast<std::size_t>(*chosen);
    }
    {
        BusyCursor busy;
        tabvane::SheetText found;
        const std::string text = tabvane::sheetInMemory(book, index, tabvane::kTextCapacity, found);
        conversion.loadBytes(text, path, tabvane::kCommaCsv, std::move(found.spans));
    }
    // Empty for the active sheet.
    sheetName = index == book.activeSheet() ? QString() : QString::fromStdString(book.sheets()[index].name);
    openedFile(name);
}
