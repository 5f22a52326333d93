/*
 * Drives the window's table grid through a fresh shown window from ShownWindowTest: each test
 * writes a table to its folder, opens it, and switches the views tab to the grid before reading
 * the grid's model. The checks cover quoted CSV fields and a file that is not UTF-8, the alignment
 * and font roles set from the panel's column controls, the link from a header click to the panel's
 * current-column scroll bar and name label, and a table of a million rows.
 */
#include "shown_window_test.h"
#include "window/table_model.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The loaded table in a grid beside the pane: its cells as loaded, each
// column in its look, and a click on a column's header selects the column
// in the panel.
class TableViewTest : public ShownWindowTest {
    Q_OBJECT

    QTableView* grid() const { return window->child<QTableView>("tableGrid"); }
    QAbstractItemModel* model() const { return grid()->model(); }
    // Reads the display text through the model, as the grid shows it.
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }

    void showTable() const
    {
        auto* views = window->child<QTabWidget>("views");
        views->setCurrentWidget(grid());
        // processEvents lets the tab switch take effect before the grid is measured or clicked.
        QCoreApplication::processEvents();
    }

    // A click on the header of column `column` (from 0), as the mouse makes it.
    void clickHeader(int column) const
    {
        QHeaderView* header = grid()->horizontalHeader();
        // The point is the middle of the section in viewport coordinates, so a scrolled header
        // still hits the right column.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void showsTheCellsAsLoaded()
    {
        // Three rows: the header, a row whose quoted fields hold a comma and a line break, and a
        // row of two fields with no third.
        window->open(QString::fromStdString(
            dir->write("sales.csv", "Name,Amount,Note\r\n\"Pear, green\",2.10,\"two\r\nlines\"\r\nFig,3\r\n")));
        showTable();
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(model()->columnCount(), 3);
        QCOMPARE(cell(0, 1), QString("Amount"));
        QCOMPARE(cell(1, 0), QString("Pear, green"));
        // The CRLF inside the quotes comes back as a single line feed.
        QCOMPARE(cell(1, 2), QString("two\nlines"));
        QCOMPARE(cell(2, 0), QString("Fig"));
        // A missing field reads as an empty string, while the row count still includes the row.
        QCOMPARE(cell(2, 2), QString());
        // A new table replaces the old one.
        window->open(QString::fromStdString(dir->write("latin.txt", "caf\xE9\tb\r\n")));
        QCOMPARE(model()->rowCount(), 1);
        // The lone byte 0xE9 is not valid UTF-8, and the cell holds the character whose UTF-8 form
        // is C3 A9.
        QCOMPARE(cell(0, 0), QString::fromUtf8("caf\xC3\xA9"));
    }

    void showsEachColumnInItsLook()
    {
        window->open(QString::fromStdString(dir->write("t.skv", "a;b;c\r\n1;2;3\r\n")));
        showTable();
        // The currcol scroll bar counts columns from 1, so 2 is the model's column 1 and 3 is
        // column 2.
        window->child<QScrollBar>("currcol")->setValue(2);
        window->click("hoger");
        window->click("bold");
        window->child<QScrollBar>("currcol")->setValue(3);
        window->click("mitten");
        window->click("italic");
        // TextAlignmentRole can carry vertical flags too; the mask keeps only the horizontal part.
        const auto align = [this](int column) {
            return Qt::Alignment(model()->index(1, column).data(Qt::TextAlignmentRole).toInt()) &
                   Qt::AlignHorizontal_Mask;
        };
        const auto font = [this](int column) { return model()->index(1, column).data(Qt::FontRole).value<QFont>(); };
        QCOMPARE(align(0), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(align(1), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(align(2), Qt::Alignment(Qt::AlignHCenter));
        QVERIFY(!font(0).bold() && !font(0).italic());
        QVERIFY(font(1).bold() && !font(1).italic());
        QVERIFY(!font(2).bold() && font(2).italic());
        // Column 0 keeps the default look, whose family is Arial.
        QCOMPARE(font(0).family(), QString("Arial"));
    }

    void headerClickSelectsTheColumnAndThePanelNamesIt()
    {
        window->open(QString::fromStdString(dir->write("t.skv", "Name;Price;Amount\r\nPear;2;7\r\n")));
        showTable();
        QCOMPARE(window->child<QLabel>("columnName")->text(), QString("1 of 3"));
        // Header section 2, counted from 0, becomes 3 on the scroll bar, which counts from 1.
        clickHeader(2);
        QCOMPARE(window->child<QScrollBar>("currcol")->value(), 3);
        QCOMPARE(window->child<QLabel>("columnName")->text(), QString("3 of 3"));
        // With a header row, the panel names the column by it.
        window->action("ModernPage1")->trigger();
        // With ModernPage and a header row, the label adds the first row's text of the column, as
        // in "2 of 3: Price".
        window->action("FirstRowIsHeader1")->trigger();
        clickHeader(1);
        QCOMPARE(window->child<QScrollBar>("currcol")->value(), 2);
        QCOMPARE(window->child<QLabel>("columnName")->text(), QString("2 of 3: Price"));
        QVERIFY(window->dialogs.errors.empty());
    }

    // A million rows: each is found, none is copied, and the grid goes to
    // the last at once.
    void aMillionRows()
    {
        std::string table;
        // About 12 bytes a row: the longest row, "1000000;x" with CRLF, is 11.
        table.reserve(12'000'000);
        for (int row = 1; row <= 1'000'000; ++row)
            table += std::to_string(row) + ";x\r\n";
        window->open(QString::fromStdString(dir->write("million.skv", table)));
        QVERIFY(window->dialogs.errors.empty());
        showTable();
        QCOMPARE(model()->rowCount(), 1'000'000);
        // Fixed row heights spare the header from measuring each of the million rows.
        QCOMPARE(grid()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        grid()->scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(cell(999'999, 0), QString("1000000"));
        // The row two pixels above the viewport's bottom is among the last ten, so the grid
        // reached the end.
        QVERIFY(grid()->rowAt(grid()->viewport()->height() - 2) >= 999'990);
    }
};

QTEST_MAIN(TableViewTest)
#include "table_view_test.moc"
