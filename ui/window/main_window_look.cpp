/*
 * Format > Save Look gathers the window's fixed title, background colour, alignment, border, page
 * format and the settings of each column from 1 to columnCount into a Look, then writes its text.
 * Load Look reads a file whole into a Look and hands it to applyLook. applyLook sets the controls
 * from the look. It then rebuilds the columns as an Open with that format would, lays the look's
 * own columns over them, and ends with settingsChanged so the page can be made again.
 */
#include "window/main_window.h"

#include "look/look_file.h"
#include "look/look_file_reading.h"
#include "table/number_columns.h"
#include "window/colour_field.h"
#include "window/column_panel.h"
#include "window/format_menu.h"
#include "window/save_file.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

// Format > Save Look and Format > Load Look.

void MainWindow::saveLook()
{
    lookSaveDialog.filters = QStringList{tr("Tabvane looks (*.tvlook)")};
    lookSaveDialog.defaultSuffix = QStringLiteral("tvlook");
    if (!lookSaveDialog.exec(dialogs, this))
        return;
    tabvane::Look look;
    if (fixedTitle)
        look.title = fixedTitle->toStdString();
    const tabvane::PageSettings page = pageSettings();
    look.bgcolor = page.bgcolor;
    look.align = page.align;
    look.border = page.border;
    look.format = formatMenu->format();
    // Columns are numbered from 1, so the loop runs through columnCount inclusive.
    for (int c = 1; c <= columnCount; ++c)
        look.columns.push_back(conversion.columns().column(c));
    const std::string text = tabvane::lookText(look);
    // A look that would be refused when loaded (a face too long) is not written.
    tabvane::readLook(text, lookSaveDialog.fileName.toStdString());
    saveBytes(lookSaveDialog.fileName, text);
}

void MainWindow::loadLook()
{
    lookOpenDialog.filters = QStringList{tr("Tabvane looks (*.tvlook)"), tr("All files (*)")};
    lookOpenDialog.defaultSuffix = QStringLiteral("tvlook");
    if (!lookOpenDialog.exec(dialogs, this))
        return;
    // Read whole and checked before anything changes.
    applyLook(tabvane::readLookFile(QFile::encodeName(lookOpenDialog.fileName).toStdString()));
}

void MainWindow::applyLook(const tabvane::Look& look)
{
    // A look with no title clears fixedTitle rather than leaving the one in force.
    fixedTitle = look.title ? std::optional<QString>(QString::fromStdString(*look.title)) : std::nullopt;
    colourField->setColour(QString::fromStdString(look.bgcolor));
    (look.align == tabvane::PageAlign::Left    ? pageLeft
     : look.align == tabvane::PageAlign::Right ? pageRight
                                               : pageCenter)
        ->setChecked(true);
    borderBox->setChecked(look.border);
    formatMenu->setFormat(look.format);
    // The columns as after an Open with this format, then the look's.
    const std::vector<bool> numbers = look.format.numbersRight
                                          ? tabvane::numberColumns(conversion.input().text(), conversion.dialect())
                                          : std::vector<bool>{};
    // numbers stays empty unless numbersRight is set in the format just applied, so the table is
    // only scanned for number columns when that option asks for it.
    tabvane::setUpColumns(conversion.columns(), columnCount, numbers, &look.columns);
    columnPanel->showCurrentColumn();
    settingsChanged();
}
