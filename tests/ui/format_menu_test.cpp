/*
 * Drives the Format menu of a shown window through its QActions, looked up by object name. It
 * checks the menu's layout, which actions are checked and enabled under the classic and modern
 * page kinds, and what Create Html (Button1) puts in the pane. One modern page is compared byte
 * for byte with writePage's output for an equivalent PageFormat and the window's conversion state,
 * so the menu's choices must map exactly onto PageFormat fields. Input tables are written into the
 * temporary dir with file() and then opened. Answers for text and file dialogs are queued on the
 * fixture before the action that asks for them.
 */
#include "conversion/page_writer.h"
#include "document_text.h"
#include "page/locale_language.h"
#include "preview/preview_pane.h"
#include "shown_window_test.h"

#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// The Format menu: the classic page stays the default, the modern page's
// options are enabled only with it, and Create Html and Save follow it.
class FormatMenuTest : public ShownWindowTest {
    Q_OBJECT

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    // dir->write stores the bytes under the given name and returns the file's path, which Open
    // then takes.
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }
    // Each call rebuilds the pane's page from the current menu and panel choices, so a test calls
    // it again after every change it wants to see.
    void createHtml() const { window->child<QPushButton>("Button1")->click(); }

private slots:
    void menuFollowsViewWithItsItems()
    {
        QStringList menus;
        QMenu* format = nullptr;
        for (QAction* menu : window->form.menuBar()->actions()) {
            menus << menu->text();
            // Menu texts keep their mnemonic ampersand, so the match must include it.
            if (menu->text() == "F&ormat")
                format = menu->menu();
        }
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Process", "&View", "F&ormat", "&Help"}));
        QStringList items;
        QString keys;
        // Fails before the dereference below if no top-level menu had the Format text.
        QVERIFY(format != nullptr);
        QCOMPARE(format->objectName(), QString("Format1"));
        for (QAction* item : format->actions()) {
            if (item->isSeparator())
                continue;
            items << item->text();
            // Takes the letter after each '&', lowercased; for example "Mar&kdown" gives 'k'.
            keys += item->text().at(item->text().indexOf('&') + 1).toLower();
        }
        QCOMPARE(items,
                 (QStringList{"&Classic Page", "&Modern Page", "Mar&kdown", "First Row Is &Header", "St&riped Rows",
                              "&Table Only", QString::fromUtf8("C&aption\u2026"), "Stick&y Header",
                              "Sticky First Col&umn", "First Column Is Row Hea&der", "L&inks in Cells",
                              "S&ortable and Searchable", QString::fromUtf8("Lan&guage\u2026"),
                              QString::fromUtf8("Not&e\u2026"), "Align &Numbers Right",
                              QString::fromUtf8("&Save Look\u2026"), QString::fromUtf8("&Load Look\u2026")}));
        // Every letter collected above must be distinct, so no two items in the menu share a
        // mnemonic.
        for (const QChar key : keys)
            QCOMPARE(keys.count(key), 1);  // each mnemonic once
    }

    void classicIsCheckedAndTheModernOptionsFollowTheChoice()
    {
        // These items work only on the modern page. Sticky Header and Sortable are left out
        // because they also need First Row Is Header, which is tested further down.
        const char* modernOnly[] = {"FirstRowIsHeader1", "StripedRows1",       "TableOnly1",
                                    "Caption1",          "StickyFirstColumn1", "FirstColumnIsRowHeader1",
                                    "LinksInCells1",     "Language1",          "noteAction"};
        QVERIFY(action("ClassicPage1")->isChecked());
        QVERIFY(!action("ModernPage1")->isChecked());
        for (const char* name : modernOnly)
            QVERIFY2(!action(name)->isEnabled(), name);
        // Align Numbers Right is available for both page kinds.
        QVERIFY(action("AlignNumbersRight1")->isEnabled());
        QVERIFY(!action("AlignNumbersRight1")->isChecked());

        // The two page kinds are exclusive: choosing one unchecks the other.
        action("ModernPage1")->trigger();
        QVERIFY(!action("ClassicPage1")->isChecked());  // one or the other
        for (const char* name : modernOnly)
            QVERIFY2(action(name)->isEnabled(), name);
        QVERIFY(action("AlignNumbersRight1")->isEnabled());

        action("ClassicPage1")->trigger();
        QVERIFY(!action("ModernPage1")->isChecked());
        for (const char* name : modernOnly)
            QVERIFY2(!action(name)->isEnabled(), name);
    }

    void createHtmlWritesTheChosenPage()
    {
        // The data row has one field more than the header; fields are split on ';' and rows end in
        // CRLF.
        const QString path = file("fruit.skv", "Name;Price\r\nPear;2,10;new\r\n");
        window->open(path);
        createHtml();
        const std::string classic = window->paneText();
        // The classic page opens with an uppercase HTML tag followed by CRLF.
        QVERIFY(classic.starts_with("<HTML>\r\n"));

        action("ModernPage1")->trigger();
        action("FirstRowIsHeader1")->trigger();
        action("StripedRows1")->trigger();
        // The caption text is queued before Caption1, because Caption asks for it in a text
        // dialog.
        window->dialogs.textAnswers.push_back(QStringLiteral("Fruit & prices"));
        action("Caption1")->trigger();
        createHtml();
        // The expected page uses the same options the menu set: lang falls back to the
        // environment's language since none was chosen, and the title is the input path.
        tabvane::PageFormat format;
        format.kind = tabvane::PageKind::Modern;
        format.header = format.striped = true;
        format.caption = "Fruit & prices";
        format.lang = tabvane::environmentLanguage();
        tabvane::PageSettings page;
        page.title = path.toStdString();
        const std::string modern = window->paneText();
        std::string expected;
        StringSink sink(expected, std::string::npos);
        tabvane::writePage(format, page, window->form.conversionState(), sink);
        QCOMPARE(modern, expected);
        // The '&' in the caption is escaped in the page. The header row's cells become th with
        // scope col and a per-column class, c1 for the first column.
        QVERIFY(modern.find("<caption id=\"tabvane-caption\">Fruit &amp; prices</caption>\r\n<thead>\r\n<tr><th "
                            "scope=\"col\" class=\"c1\">Name") != std::string::npos);
        // Striped Rows marks the first data row with class odd.
        QVERIFY(modern.find("<tr class=\"odd\"><td class=\"c1\">Pear") != std::string::npos);

        // The options stay as they were while the classic page is chosen.
        action("ClassicPage1")->trigger();
        createHtml();
        // The classic page is unchanged byte for byte, so the modern options set above leave no
        // trace in it.
        QCOMPARE(window->paneText(), classic);
        action("ModernPage1")->trigger();
        action("TableOnly1")->trigger();
        createHtml();
        // With Table Only the pane holds a fragment: it starts with the style block, ends with the
        // closing table and div, and still keeps the earlier caption.
        QVERIFY(window->paneText().starts_with("<style>\r\n"));
        QVERIFY(window->paneText().ends_with("</tbody>\r\n</table>\r\n</div>\r\n"));
        QVERIFY(window->paneText().find("<caption id=\"tabvane-caption\">Fruit &amp; prices</caption>") !=
                std::string::npos);
    }

    void captionStartsFromTheLastAndCancelKeepsIt()
    {
        action("ModernPage1")->trigger();
        // The spaces around the answer are trimmed. The second request then starts from "First",
        // and the nullopt answer, a cancel, keeps it; textRequests records the text each dialog
        // opened with.
        window->dialogs.textAnswers.push_back(QStringLiteral("  First  "));
        action("Caption1")->trigger();
        window->dialogs.textAnswers.push_back(std::nullopt);
        action("Caption1")->trigger();
        QCOMPARE(window->dialogs.textRequests, (std::vector<QString>{QString(), QStringLiteral("First")}));
        createHtml();
        QVERIFY(window->paneText().find("<caption id=\"tabvane-caption\">First</caption>") != std::string::npos);
        // An empty answer removes the caption, so no caption element is written.
        window->dialogs.textAnswers.push_back(QString());
        action("Caption1")->trigger();
        createHtml();
        QVERIFY(window->paneText().find("<caption>") == std::string::npos);
        QVERIFY(window->dialogs.errors.empty());
    }

    // Sticky Header needs the header row; each item reaches the page.
    void stickyRowHeaderAndLinksReachThePage()
    {
        window->open(file("sites.skv", "Name;Site\r\nPear;https://pear.example/\r\n"));
        action("ModernPage1")->trigger();
        // Even on the modern page, Sticky Header stays disabled until the first row is a header.
        QVERIFY(!action("StickyHeader1")->isEnabled());
        action("FirstRowIsHeader1")->trigger();
        QVERIFY(action("StickyHeader1")->isEnabled());
        for (const char* name : {"StickyHeader1", "StickyFirstColumn1", "FirstColumnIsRowHeader1", "LinksInCells1"})
            action(name)->trigger();
        createHtml();
        const std::string page = window->paneText();
        // Sticky Header pins the header cells to the top, and Sticky First Column pins each row's
        // first cell to the left.
        QVERIFY(page.find("table.tabvane>thead>tr>th{position:sticky;top:0") != std::string::npos);
        QVERIFY(page.find("table.tabvane>*>tr>:first-child{position:sticky;left:0}") != std::string::npos);
        // Row headers turn the first cell into a th with scope row, and Links in Cells wraps the
        // URL cell in an anchor.
        QVERIFY(
            page.find("<tr><th scope=\"row\" class=\"c1\">Pear<td class=\"c2\"><a href=\"https://pear.example/\">") !=
            std::string::npos);
        // Turning the header row off disables Sticky Header, and its CSS no longer appears in the
        // page.
        action("FirstRowIsHeader1")->trigger();
        QVERIFY(!action("StickyHeader1")->isEnabled());
        createHtml();
        QVERIFY(window->paneText().find("position:sticky;top:0") == std::string::npos);
    }

    // Sortable and Searchable needs the header row, as its cells sort; it
    // puts the script in the page, and not in the form Copy Page makes.
    void sortableAndSearchableReachesThePage()
    {
        window->open(file("prices.skv", "Name;Price\r\nPear;2,10\r\nFig;3\r\n"));
        action("ModernPage1")->trigger();
        QAction* sortable = action("SortableAndSearchable1");
        QVERIFY(sortable->isCheckable());
        QVERIFY(!sortable->isEnabled());
        action("FirstRowIsHeader1")->trigger();
        QVERIFY(sortable->isEnabled());
        createHtml();
        // Enabled is not enough: no script is written until the item is checked.
        QVERIFY(window->paneText().find("<script>") == std::string::npos);
        sortable->trigger();
        createHtml();
        const std::string page = window->paneText();
        // The script comes right after the closing div, at the end of the page.
        QVERIFY(page.find("</div>\r\n<script>\r\n") != std::string::npos);
        QVERIFY(page.find("[aria-sort=ascending]") != std::string::npos);
        // Copy Page puts the page's HTML on the clipboard, and that copy holds no script element.
        action("CopyPage1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        QVERIFY(window->clipboard.contents() != nullptr);
        QVERIFY(!window->clipboard.contents()->html().contains("<script"));
        // Without the header row the item is disabled again and the script leaves the page.
        action("FirstRowIsHeader1")->trigger();
        QVERIFY(!sortable->isEnabled());
        createHtml();
        QVERIFY(window->paneText().find("<script>") == std::string::npos);
    }

    // The page states the locale's language until Language... names another;
    // a text that is no language tag is refused and the language stays.
    void languageStartsAsTheLocalesAndCanBeChosen()
    {
        window->open(file("fruit.skv", "Name\r\nPear\r\n"));
        action("ModernPage1")->trigger();
        createHtml();
        const std::string locale = "<html lang=\"" + tabvane::environmentLanguage() + "\">";
        QVERIFY(window->paneText().find(locale) != std::string::npos);
        // " sv-SE " is trimmed and accepted. "en_US", with an underscore, is refused with one
        // error, and the second dialog shows that it started from "sv-SE".
        window->dialogs.textAnswers.push_back(QStringLiteral(" sv-SE "));
        action("Language1")->trigger();
        window->dialogs.textAnswers.push_back(QStringLiteral("en_US"));
        action("Language1")->trigger();
        QCOMPARE(window->dialogs.textRequests,
                 (std::vector<QString>{QString::fromStdString(tabvane::environmentLanguage()), "sv-SE"}));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        createHtml();
        QVERIFY(window->paneText().find("<html lang=\"sv-SE\">") != std::string::npos);
    }

    void alignNumbersRightActsAsThePanel()
    {
        // Column 2 holds numbers in comma-decimal form, including a dot thousands separator;
        // columns 1 and 3 hold words. Setting the selector to 2 makes the panel show the Price
        // column.
        window->open(file("prices.skv", "Name;Price;Note\r\nPear;2,10;ripe\r\nFig;1.234,56;\r\n"));
        window->child<QScrollBar>("currcol")->setValue(2);
        QVERIFY(window->child<QRadioButton>("venster")->isChecked());
        action("AlignNumbersRight1")->trigger();
        QVERIFY(window->child<QRadioButton>("hoger")->isChecked());  // the panel shows it
        // Only the number column is turned right; columns 1 and 3 keep their left alignment.
        QCOMPARE(window->form.conversionState().columns().column(1).align, tabvane::AlignLeft);
        QCOMPARE(window->form.conversionState().columns().column(3).align, tabvane::AlignLeft);
        createHtml();
        // In the classic page the right alignment appears as a TD attribute, next to the default
        // Arial face.
        QVERIFY(window->paneText().find("<TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\">2,10</FONT></TD>") !=
                std::string::npos);

        // A later choice in the panel overrides it.
        window->child<QRadioButton>("mitten")->click();
        // The panel click turns the Price column to center, replacing the right alignment the menu
        // item gave it.
        QCOMPARE(window->form.conversionState().columns().column(2).align, tabvane::AlignCenter);

        // While it is on, each Open aligns the new table's number columns.
        window->open(file("more.skv", "a;b\r\n1;x\r\n"));
        // In the new table column 1 holds only "1", so it turns right, while "x" keeps column 2
        // left.
        QCOMPARE(window->form.conversionState().columns().column(1).align, tabvane::AlignRight);
        QCOMPARE(window->form.conversionState().columns().column(2).align, tabvane::AlignLeft);
        action("AlignNumbersRight1")->trigger();  // off: alignments stay, later Opens leave them
        window->open(file("again.skv", "a;b\r\n1;x\r\n"));
        // With the item off, the newly opened table's number column stays left.
        QCOMPARE(window->form.conversionState().columns().column(1).align, tabvane::AlignLeft);
    }

    // The preview shows the first rows of a page over its limits, a modern
    // one too.
    void previewShowsTheFirstRowsOfABigModernPage()
    {
        // The limit counts the header row. 2499 data rows plus the header make 2500 rows, so the
        // preview shows Name and r1 to r1999 and hides r2000 to r2499, which are 500 rows.
        PreviewLimits limits;
        limits.rows = 2000;
        window->child<PreviewPane>(QStringLiteral("preview"))->setLimits(limits);
        std::string table = "Name;Count\r\n";
        for (int i = 1; i < 2500; ++i)
            table += "r" + std::to_string(i) + ";" + std::to_string(i) + "\r\n";
        window->open(file("big.skv", table));
        action("ModernPage1")->trigger();
        action("FirstRowIsHeader1")->trigger();
        action("StripedRows1")->trigger();
        window->action(QStringLiteral("Preview1"))->setChecked(true);
        createHtml();
        auto* preview = window->child<PreviewPane>(QStringLiteral("preview"));
        QTRY_COMPARE(preview->page().hiddenRows, 500LL);
        QVERIFY(preview->page().html.contains("<th scope=\"col\" class=\"c1\">Name"));
        QVERIFY(preview->page().html.contains(">r1999<"));
        QVERIFY(!preview->page().html.contains(">r2000<"));
        // The test waits until the preview reports that it has finished, allowing up to 30
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(preview->isSettled(), 30000);
    }

    void saveWritesTheModernPage()
    {
        window->open(file("fruit.skv", "Name;Price\r\nPear;2,10\r\n"));
        action("ModernPage1")->trigger();
        action("AlignNumbersRight1")->trigger();
        createHtml();
        const QString target = QString::fromStdString(dir->path("fruit.htm"));
        window->save(target);
        const std::string saved = readFile(target.toStdString());
        // Save writes exactly the pane's text, and here that text is the modern page.
        QCOMPARE(saved, window->paneText());
        QVERIFY(saved.starts_with("<!DOCTYPE html>\r\n"));
        // With Align Numbers Right on, the Price column's class c2 is right-aligned and gets
        // tabular figures.
        QVERIFY(saved.find(
                    ".c2{text-align:right;font-family:\"Arial\";font-size:medium;font-variant-numeric:tabular-nums}") !=
                std::string::npos);
    }
};

QTEST_MAIN(FormatMenuTest)
#include "format_menu_test.moc"
