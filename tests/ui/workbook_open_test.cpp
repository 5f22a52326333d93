/*
 * Drives File > Open on a shown main window with scripted dialogs. Sheet choices come from
 * `dialogs.itemAnswers`, one queued before each `open` that asks, and every question or error is
 * recorded in `dialogs.itemRequests` and `dialogs.errors` for the checks. Each test builds or
 * picks a file, opens it, then reads the window title, the `currcol` scroll bar and the page text
 * that `pageAfterCreate` produces. A scroll bar maximum equal to the number of columns read is how
 * the tests see which table is loaded.
 */
#include "shown_window_test.h"
#include "workbook/fixtures.h"
#include "workbook/zip_maker.h"

#include <QScrollBar>
#include <QtTest>

using tabvane::testing::writeZip;
using tabvane::testing::xlsxEntries;
using tabvane::testing::XlsxParts;

// File > Open of a workbook: the sheet asked for when there are several,
// the cells as the sheet shows them, and a refusal that changes nothing.
class WorkbookOpenTest : public ShownWindowTest {
    Q_OBJECT

    // Three sheets, the second active when saved.
    QString threeSheets()
    {
        // The first xf is the plain style; the second uses built-in format 10, so a cell with
        // s="1" shows 0.125 as 12.50%.
        XlsxParts parts;
        // activeTab is counted from 0, so "1" makes Rates the sheet offered first.
        parts.workbookExtra = "<bookViews><workbookView activeTab=\"1\"/></bookViews>";
        parts.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"10\"/>";
        parts.sheets = {{"Notes", "<row><c t=\"inlineStr\"><is><t>note</t></is></c></row>"},
                        {"Rates", "<row><c t=\"inlineStr\"><is><t>Rate</t></is></c><c t=\"inlineStr\"><is><t>Of"
                                  "</t></is></c><c t=\"inlineStr\"><is><t>Cut</t></is></c></row>"
                                  "<row><c s=\"1\"><v>0.125</v></c><c t=\"b\"><v>1</v></c></row>"},
                        {"Empty", ""}};
        // The workbook goes into the test's own folder, so each test gets a fresh file.
        const std::string path = dir->path("rates.xlsx");
        writeZip(path, xlsxEntries(parts));
        return QString::fromStdString(path);
    }

    std::string pageAfterCreate()
    {
        // The page is made from whichever table `open` loaded last, so it shows which sheet was
        // read.
        window->action("CreateHtml1")->trigger();
        return window->paneText();
    }

private slots:
    void asksForTheSheetWithTheActiveOneSelected()
    {
        const QString path = threeSheets();
        // The answer must be queued before `open`: it picks index 0, Notes, rather than the active
        // Rates.
        window->dialogs.itemAnswers.emplace_back(0);
        window->open(path);
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->dialogs.itemRequests.size(), std::size_t{1});
        const auto& asked = window->dialogs.itemRequests.front();
        QCOMPARE(asked.title, QString("Choose a sheet"));
        QCOMPARE(asked.items, (QStringList{"Notes", "Rates", "Empty"}));
        // The current item is the saved active sheet, index 1, even though the answer chose 0.
        QCOMPARE(asked.current, 1);
        QCOMPARE(window->form.windowTitle(), "Tabvane [" + path + "]");
        const std::string page = pageAfterCreate();
        QVERIFY(page.find(">note</FONT>") != std::string::npos);
        // A sheet other than the active one is named in the page title after the path and an en
        // dash, whereas the active sheet gives the bare path (next test).
        QVERIFY(page.find("<TITLE>" + path.toStdString() + " \u2013 Notes</TITLE>") != std::string::npos);
    }

    void showsTheActiveSheetAsTheSpreadsheetDoes()
    {
        const QString path = threeSheets();
        window->open(path);  // OK at once: the active sheet
        // Rates has three columns, Rate, Of and Cut, so the column scroll bar ends at 3.
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 3);
        const std::string page = pageAfterCreate();
        QVERIFY(page.find("<TITLE>" + path.toStdString() + "</TITLE>") != std::string::npos);
        // The styled 0.125 shows as 12.50%, and the boolean 1 shows as TRUE, as a spreadsheet
        // shows them.
        QVERIFY(page.find(">12.50%</FONT>") != std::string::npos);
        QVERIFY(page.find(">TRUE</FONT>") != std::string::npos);
        QVERIFY(page.find(">Cut</FONT>") != std::string::npos);
    }

    void spansAMergedRangeUntilAnotherTableIsLoaded()
    {
        XlsxParts parts;
        // Row 2 has a text cell, "stray", in B2, which the A2:B2 merge covers.
        parts.sheets = {{"S", "<row><c t=\"inlineStr\"><is><t>Fruit</t></is></c><c/><c t=\"inlineStr\"><is>"
                              "<t>Price</t></is></c></row><row><c t=\"inlineStr\"><is><t>Pear</t></is></c>"
                              "<c t=\"inlineStr\"><is><t>stray</t></is></c><c><v>2</v></c></row>"}};
        parts.merges = {"<mergeCell ref=\"A2:B2\"/>"};
        const std::string path = dir->path("merged.xlsx");
        writeZip(path, xlsxEntries(parts));
        // The page style is chosen before opening, so the page below is written with classed `td`
        // cells.
        window->action("ModernPage1")->trigger();
        window->open(QString::fromStdString(path));
        QVERIFY(window->dialogs.errors.empty());
        const std::string spanned = pageAfterCreate();
        // Pear's cell spans two columns, so the next cell is class c3: class numbers follow the
        // sheet's columns, and c2 is skipped under the span.
        QVERIFY(spanned.find("<td class=\"c1\" colspan=\"2\">Pear<td class=\"c3\">2</tr>") != std::string::npos);
        QVERIFY(spanned.find("stray") == std::string::npos);
        // A CSV with the same cells replaces the workbook; its page must carry no span left over
        // from the merged sheet.
        window->open(QString::fromStdString(dir->write("merged.csv", "Fruit,,Price\nPear,,2\n")));
        const std::string plain = pageAfterCreate();
        QVERIFY(plain.find("<td class=\"c1\">Pear<td class=\"c2\"><td class=\"c3\">2</tr>") != std::string::npos);
        QVERIFY(plain.find("colspan") == std::string::npos);
    }

    void cancelChangesNothing()
    {
        // A two-column CSV is opened first, so the loaded table to check against is known.
        const QString table = QString::fromStdString(dir->write("t.csv", "a,b\r\n"));
        window->open(table);
        // A queued nullopt answers the sheet question as a cancel.
        window->dialogs.itemAnswers.emplace_back(std::nullopt);
        window->open(threeSheets());
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->form.currentInputPath(), table);
        QCOMPARE(window->form.windowTitle(), "Tabvane [" + table + "]");
        // Still 2, from the CSV's "a,b", not 3 from any sheet of the workbook.
        QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 2);
    }

    // Workbooks that openpyxl and LibreOffice saved: hidden sheets are
    // offered too, the active one first selected.
    void opensWorkbooksSpreadsheetProgramsSaved()
    {
        // `active` is the sheet's index in the offered list; it is also queued as the answer, so
        // the active sheet is the one read.
        const struct {
            const char* file;
            QStringList sheets;
            int active;
        } cases[] = {
            {"layout.xlsx", {"Cover", "Data", "Secret"}, 1},
            {"layout.ods", {"Data", "Cover", "Secret"}, 0},
        };
        for (const auto& c : cases) {
            // Requests are cleared on each pass, so the size and front checks concern only this
            // file's question.
            window->dialogs.itemRequests.clear();
            window->dialogs.itemAnswers.emplace_back(c.active);
            window->open(QString::fromStdString(tabvane::testing::fixturePath(c.file)));
            QVERIFY2(window->dialogs.errors.empty(), c.file);
            QCOMPARE(window->dialogs.itemRequests.size(), std::size_t{1});
            QCOMPARE(window->dialogs.itemRequests.front().items, c.sheets);
            QCOMPARE(window->dialogs.itemRequests.front().current, c.active);
            // The used range holds Name, Amount, Note, an empty column and Far: five columns.
            QCOMPARE(window->child<QScrollBar>("currcol")->maximum(), 5);
            const std::string page = pageAfterCreate();
            QVERIFY2(page.find(">merged down</FONT>") != std::string::npos, c.file);
            // The text of a hidden row and the first cell of a range merged downward are both
            // present in the page.
            QVERIFY2(page.find(">hidden row</FONT>") != std::string::npos, c.file);
        }
    }

    void refusesAnOldWorkbookSayingWhyAndChangesNothing()
    {
        // Both strings are built with explicit lengths because they hold NUL bytes, which a plain
        // literal would stop at.
        const std::string old = dir->write("old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                                          std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
        window->open(QString::fromStdString(old));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text,
                 QString::fromStdString(old + " is an Excel 97\u20132003 workbook: save it as .xlsx or .ods."));
        // The refusal comes before any sheet question, and the empty title shows no table was
        // loaded.
        QVERIFY(window->dialogs.itemRequests.empty());
        QCOMPARE(window->form.windowTitle(), QString("Tabvane"));
    }
};

// Makes `main` run every private slot of the test class; the moc include below supplies the
// Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(WorkbookOpenTest)
#include "workbook_open_test.moc"
