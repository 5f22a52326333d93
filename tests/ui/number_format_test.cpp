/*
 * Checks number formats both in the Number dialog alone and through the shown window. The dialog
 * tests build a NumberDialog directly and change its lists with choose, so each final change comes
 * from a key press. The window tests queue answers on window->dialogs before a click. They then
 * read the column settings from conversionState, or the page that Create Html puts in the pane.
 * The format, total and note set this way are followed into the modern page, into a saved look,
 * and into a second window that loads it; the status bar message for an ambiguous decimal mark is
 * checked last.
 */
#include "dialogs/number_dialog.h"
#include "look/look_file_reading.h"
#include "shown_window_test.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include <optional>

using tabvane::NumberFormat;
using OptionalFormat = std::optional<NumberFormat>;
// Registers the optional format as a Qt meta-type so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(OptionalFormat)

// The window's number formats, totals and note: the Number dialog and its
// example, the Total box of each column, Format > Note, and the modern page
// and the look that carry them.
class NumberFormatTest : public ShownWindowTest {
    Q_OBJECT

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    void createHtml() const { window->child<QPushButton>("Button1")->click(); }
    // Writes the bytes as prices.skv in the test directory and opens that file; each call writes
    // the same name again.
    void openTable(const std::string& bytes) { window->open(QString::fromStdString(dir->write("prices.skv", bytes))); }
    // Gives the column's format, empty when none is set. Its number counts the same way as
    // selectColumn's.
    OptionalFormat columnFormat(int c) const { return window->form.conversionState().columns().column(c).number; }
    // The current column is the currcol scroll bar's value. In these tests 1 is the first column,
    // and 2 is the one whose format lands at index 1 of a saved look.
    void selectColumn(int c) const { window->child<QScrollBar>("currcol")->setValue(c); }

    // A choice in one of the dialog's lists, as the user makes it.
    static void choose(QComboBox* box, int index)
    {
        // The box starts one step from the target and a key moves it there, so the change arrives
        // as a key press. For index 0 it starts at 1 and presses Up; otherwise it starts at index
        // - 1 and presses Down, so index 3 starts at 2 and Down gives 3. Focus is set first so the
        // key reaches the box, and index 0 needs at least two entries.
        box->setFocus();
        box->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(box, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(box->currentIndex(), index);
    }

    // Two places, a comma between thousands, a dot before the fraction.
    static NumberFormat twoPlaces()
    {
        // Only places and grouping are set, and everything else keeps NumberFormat's defaults. The
        // dialog test shows that these defaults give a dot fraction, as in -1,234.50.
        NumberFormat format;
        format.places = 2;
        format.grouping = tabvane::Grouping::Comma;
        return format;
    }

private slots:
    void dialogShowsAFormatAndGivesItBack_data()
    {
        // Each row is a format the dialog must give back unchanged. There is no format, a default
        // one, and formats that mix groupings, marks, percent styles, a text before or after the
        // number, and negative styles.
        QTest::addColumn<OptionalFormat>("format");
        QTest::newRow("none") << OptionalFormat();
        QTest::newRow("as written") << OptionalFormat(NumberFormat{});
        QTest::newRow("two places") << OptionalFormat(twoPlaces());
        // By the row names, the first string after the percent style is the text before the number
        // and the second the text after; this row puts the euro after.
        NumberFormat euro{2,
                          tabvane::Grouping::Dot,
                          tabvane::DecimalMark::Comma,
                          tabvane::PercentStyle::None,
                          "",
                          " \u20ac",
                          tabvane::NegativeStyle::Parens,
                          "\u2013"};
        QTest::newRow("euro after") << OptionalFormat(euro);
        NumberFormat dollar{0,
                            tabvane::Grouping::NarrowNoBreakSpace,
                            tabvane::DecimalMark::Dot,
                            tabvane::PercentStyle::None,
                            "$",
                            "",
                            tabvane::NegativeStyle::Sign,
                            ""};
        QTest::newRow("dollar before") << OptionalFormat(dollar);
        NumberFormat scaled{10,
                            tabvane::Grouping::Apostrophe,
                            tabvane::DecimalMark::Dot,
                            tabvane::PercentStyle::Scaled,
                            "",
                            "",
                            tabvane::NegativeStyle::Red,
                            "n/a"};
        QTest::newRow("scaled percent") << OptionalFormat(scaled);
        NumberFormat written{tabvane::kPlacesAsWritten,
                             tabvane::Grouping::NoBreakSpace,
                             tabvane::DecimalMark::Comma,
                             tabvane::PercentStyle::AsWritten,
                             "",
                             "",
                             tabvane::NegativeStyle::Minus,
                             ""};
        QTest::newRow("percent as written") << OptionalFormat(written);
        // From --column or a look: the dialog edits the text before and keeps the one after.
        NumberFormat both = twoPlaces();
        both.prefix = "$";
        both.suffix = " m\u00b2";
        QTest::newRow("before and after") << OptionalFormat(both);
    }

    void dialogShowsAFormatAndGivesItBack()
    {
        // A round trip: the format passed to the constructor must come back from format(). Showing
        // a different format and then the first must restore it exactly, so showFormat leaves
        // nothing of the earlier one behind.
        QFETCH(OptionalFormat, format);
        NumberDialog dialog(format);
        QCOMPARE(dialog.format(), format);
        dialog.showFormat(twoPlaces());
        dialog.showFormat(format);
        QCOMPARE(dialog.format(), format);
    }

    // Each change shows at once in the example line, and checks the box.
    void dialogControlsMakeTheFormatAndItsExample()
    {
        // With no format, the example states that the cells stay as they are. Any later choice
        // checks the format box.
        NumberDialog dialog(std::nullopt);
        auto* example = dialog.findChild<QLabel*>("numberExample");
        QCOMPARE(example->text(), QString("the cells as they stand"));
        choose(dialog.findChild<QComboBox*>("numberPlaces"), 3);  // 2 places
        QVERIFY(dialog.findChild<QCheckBox*>("numberFormatBox")->isChecked());
        // Grouping index 1 is the comma. With the two places chosen before, the dialog then equals
        // twoPlaces, and the example rounds 0.125 to 0.13.
        choose(dialog.findChild<QComboBox*>("numberGrouping"), 1);
        QCOMPARE(dialog.format(), OptionalFormat(twoPlaces()));
        QVERIFY2(example->text().contains("-1234.5 \u2192 -1,234.50"), qPrintable(example->text()));
        QVERIFY2(example->text().contains("0.125 \u2192 0.13"), qPrintable(example->text()));

        // Next come the unit $ placed before (index 0), parentheses for negatives (index 2),
        // places index 0 and percent index 1. The example shows these combine as $12.5% and
        // ($123,450%): the values are scaled by 100, the digits kept as written, and the grouping
        // is still applied.
        auto* unit = dialog.findChild<QLineEdit*>("numberUnit");
        unit->setFocus();
        QTest::keyClicks(unit, "$");
        choose(dialog.findChild<QComboBox*>("numberUnitPlace"), 0);
        choose(dialog.findChild<QComboBox*>("numberNegative"), 2);
        choose(dialog.findChild<QComboBox*>("numberPlaces"), 0);
        choose(dialog.findChild<QComboBox*>("numberPercent"), 1);
        QVERIFY2(example->text().contains("0.125 \u2192 $12.5%"), qPrintable(example->text()));
        QVERIFY2(example->text().contains("-1234.5 \u2192 ($123,450%)"), qPrintable(example->text()));
        // Negative index 3 colours negatives, which the example shows as an inline colour style.
        choose(dialog.findChild<QComboBox*>("numberNegative"), 3);
        QVERIFY2(example->text().contains("color:"), qPrintable(example->text()));

        // Text for empty cells gets its own example line. Unchecking the box then gives no format
        // and the plain example back, whatever the controls still hold.
        auto* empty = dialog.findChild<QLineEdit*>("numberEmpty");
        empty->setFocus();
        QTest::keyClicks(empty, "none");
        QVERIFY2(example->text().contains("empty \u2192 none"), qPrintable(example->text()));
        dialog.findChild<QCheckBox*>("numberFormatBox")->click();
        QCOMPARE(dialog.format(), OptionalFormat());
        QCOMPARE(example->text(), QString("the cells as they stand"));
    }

    void presetSetsGroupingAndMark_data()
    {
        // Each preset index maps to the grouping and decimal mark texts that the dialog's two
        // lists must show after it is chosen.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QString>("mark");
        QTest::newRow("en") << 1 << ", (comma)"
                            << ". (dot)";
        QTest::newRow("de") << 2 << ". (dot)"
                            << ", (comma)";
        QTest::newRow("fr") << 3 << "narrow no-break space"
                            << ", (comma)";
        QTest::newRow("de-CH") << 4 << "' (apostrophe)"
                               << ". (dot)";
        QTest::newRow("sv") << 5 << "no-break space"
                            << ", (comma)";
    }

    void presetSetsGroupingAndMark()
    {
        QFETCH(int, index);
        QFETCH(QString, grouping);
        QFETCH(QString, mark);
        // A start format with one place shows that a preset changes only the grouping and the
        // mark. presetFormat, given the chosen preset's text, gives the format the dialog must
        // match, and its result is dereferenced as present for every row.
        NumberFormat start;
        start.places = 1;
        NumberDialog dialog(start);
        auto* preset = dialog.findChild<QComboBox*>("numberPreset");
        choose(preset, index);
        const NumberFormat chosen = *tabvane::presetFormat(preset->currentText().toStdString(), start);
        QCOMPARE(dialog.findChild<QComboBox*>("numberGrouping")->currentText(), grouping);
        QCOMPARE(dialog.findChild<QComboBox*>("numberMark")->currentText(), mark);
        QCOMPARE(dialog.format(), OptionalFormat(chosen));
        QCOMPARE(dialog.format()->places, 1);  // the rest stays
    }

    void dialogButtonsAcceptAndReject()
    {
        // Each button gets a fresh dialog. open() shows it and returns at once, so the click can
        // close it and result() tells which way it ended.
        for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
            NumberDialog dialog(twoPlaces());
            dialog.open();
            dialog.findChild<QDialogButtonBox*>("numberButtons")->button(button)->click();
            QCOMPARE(dialog.result(), button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
        }
    }

    // The button asks through the dialog seam from the column's format; OK
    // sets it, Cancel changes nothing, an unchecked format removes it.
    void numberButtonSetsTheCurrentColumnsFormat()
    {
        // The queued answer is what the dialog seam returns on the next click. numberRequests
        // records the format it was opened with, which is empty for a column that had none.
        openTable("Item;Amount\r\nPear;1234.5\r\n");
        selectColumn(2);
        window->dialogs.numberAnswers.push_back(NumberChoice{twoPlaces()});
        window->child<QPushButton>("numberButton")->click();
        QCOMPARE(window->dialogs.numberRequests.back(), OptionalFormat());
        QCOMPARE(columnFormat(2), OptionalFormat(twoPlaces()));
        QCOMPARE(columnFormat(1), OptionalFormat());

        window->dialogs.numberAnswers.push_back(std::nullopt);  // Cancel
        window->child<QPushButton>("numberButton")->click();
        // The second request carries the format set by the first, so the dialog opens on it.
        QCOMPARE(window->dialogs.numberRequests.back(), OptionalFormat(twoPlaces()));
        QCOMPARE(columnFormat(2), OptionalFormat(twoPlaces()));

        // NumberChoice holding nullopt differs from the bare nullopt above: it is an OK with no
        // format, so the column's format is removed rather than kept.
        window->dialogs.numberAnswers.push_back(NumberChoice{std::nullopt});
        window->child<QPushButton>("numberButton")->click();
        QCOMPARE(columnFormat(2), OptionalFormat());
        QVERIFY(window->dialogs.errors.empty());
    }

    void totalBoxFollowsTheColumnShown()
    {
        // The box reads and sets the total of the current column only. Checked on column 2, it
        // reads unchecked on column 3 and checked again back on column 2.
        openTable("a;b;c\r\n1;2;3\r\n");
        auto* total = window->child<QCheckBox>("totalBox");
        selectColumn(2);
        total->click();
        selectColumn(3);
        QVERIFY(!total->isChecked());
        selectColumn(2);
        QVERIFY(total->isChecked());
        const auto& columns = window->form.conversionState().columns();
        QVERIFY(!columns.column(1).total && columns.column(2).total && !columns.column(3).total);
        total->click();
        // This reads through the same columns reference after the second click, so it depends on
        // columns() referring to the window's current state.
        QVERIFY(!columns.column(2).total);
    }

    // The modern page made by Create Html: the format in the cells, the
    // total and the note in its footer; an empty note removes the note.
    void modernPageCarriesFormatTotalAndNote()
    {
        // The numbers traced: 1234.5 and -2 at two places give 1,234.50 and -2.00. Their total,
        // 1232.5, gives 1,232.50, which is looked for only after <tfoot>. The note's outer spaces
        // are trimmed, as both the '>Prices in euro<' match and the later request show.
        openTable("Item;Amount\r\nPear;1234.5\r\nFig;-2\r\n");
        action("ModernPage1")->trigger();
        action("FirstRowIsHeader1")->trigger();
        selectColumn(2);
        window->dialogs.numberAnswers.push_back(NumberChoice{twoPlaces()});
        window->child<QPushButton>("numberButton")->click();
        window->child<QCheckBox>("totalBox")->click();
        QVERIFY(action("noteAction")->isEnabled());
        window->dialogs.textAnswers.push_back(QString("  Prices in euro "));
        action("noteAction")->trigger();
        createHtml();
        std::string page = window->paneText();
        QVERIFY(page.find("1,234.50") != std::string::npos);
        QVERIFY(page.find("-2.00") != std::string::npos);
        const std::size_t footer = page.find("<tfoot>");
        QVERIFY(footer != std::string::npos);
        QVERIFY(page.find("1,232.50", footer) != std::string::npos);
        QVERIFY(page.find(">Prices in euro<", footer) != std::string::npos);

        // An empty answer removes the note but leaves the total in the footer. The request it
        // answers offers the trimmed note.
        window->dialogs.textAnswers.push_back(QString(""));
        action("noteAction")->trigger();
        QCOMPARE(window->dialogs.textRequests.back(), QString("Prices in euro"));
        createHtml();
        page = window->paneText();
        QVERIFY(page.find("Prices in euro") == std::string::npos);
        QVERIFY(page.find("1,232.50", page.find("<tfoot>")) != std::string::npos);
    }

    void noteIsForTheModernPageOnly()
    {
        // The note action is disabled with the window's starting page kind and enabled once the
        // modern page is chosen.
        QVERIFY(!action("noteAction")->isEnabled());
        action("ModernPage1")->trigger();
        QVERIFY(action("noteAction")->isEnabled());
    }

    // Save Look keeps the format, the total and the note; Load Look in
    // another window gives them back, and the same page.
    void lookKeepsFormatTotalAndNote()
    {
        // The input path is kept so the second window can open the same file before it loads the
        // look.
        const QString input = QString::fromStdString(dir->write("prices.skv", "Item;Amount\r\nPear;1234.5\r\n"));
        window->open(input);
        action("ModernPage1")->trigger();
        selectColumn(2);
        window->dialogs.numberAnswers.push_back(NumberChoice{twoPlaces()});
        window->child<QPushButton>("numberButton")->click();
        window->child<QCheckBox>("totalBox")->click();
        window->dialogs.textAnswers.push_back(QString("Net"));
        action("noteAction")->trigger();
        createHtml();
        const std::string page = window->paneText();
        const QString lookPath = QString::fromStdString(dir->path("prices.tvlook"));
        window->dialogs.answerFile(lookPath);
        action("SaveLook1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        // The look file is read straight from disk. It holds the note, and the format and total of
        // the window's column 2 at index 1, with none at index 0.
        const tabvane::Look look = tabvane::readLookFile(lookPath.toStdString());
        QCOMPARE(look.format.note, std::string("Net"));
        QCOMPARE(look.columns.at(1).number, OptionalFormat(twoPlaces()));
        QVERIFY(look.columns.at(1).total && !look.columns.at(0).total);

        // A new fixture replaces the window, so only the input file and the look file carry over.
        window = std::make_unique<WindowFixture>();
        window->form.show();
        window->open(input);
        window->dialogs.answerFile(lookPath);
        action("LoadLook1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(columnFormat(2), OptionalFormat(twoPlaces()));
        selectColumn(2);
        QVERIFY(window->child<QCheckBox>("totalBox")->isChecked());
        // A cancelled note request still records the note it offered, which shows the look
        // restored it. The page made then must equal the first window's page byte for byte.
        window->dialogs.textAnswers.push_back(std::nullopt);
        action("noteAction")->trigger();
        QCOMPARE(window->dialogs.textRequests.back(), QString("Net"));
        createHtml();
        QCOMPARE(window->paneText(), page);
    }

    // A column whose cells read either way is named with the mark taken.
    void ambiguousColumnIsNamedInTheStatusBar_data()
    {
        // In the first row, '1,234' reads either as grouping or as a fraction, and the message
        // must name column 2 with '.'. In the second, two cells have a comma fraction and one a
        // dot, and ',' must be named. A plain '1.5' must give no decimal-mark message.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("either way") << "Item;Amount\r\nPear;1,234\r\n"
                                    << "column 2 with '.'";
        QTest::newRow("disagreeing") << "Item;Amount\r\nPear;0,5\r\nFig;0,25\r\nKiwi;1.5\r\n"
                                     << "column 2 with ','";
        QTest::newRow("plain") << "Item;Amount\r\nPear;1.5\r\n"
                               << "";
    }

    void ambiguousColumnIsNamedInTheStatusBar()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        openTable(table.toStdString());
        action("ModernPage1")->trigger();
        selectColumn(2);
        // A total is set on column 2 before Create Html, and the status bar's message is read
        // afterwards. An empty expected message means no decimal-mark message may show.
        window->child<QCheckBox>("totalBox")->click();
        createHtml();
        const QString shown = window->form.statusBar()->currentMessage();
        if (message.isEmpty())
            QVERIFY2(!shown.contains("decimal mark"), qPrintable(shown));
        else
            QVERIFY2(shown.contains(message), qPrintable(shown));
    }
};

QTEST_MAIN(NumberFormatTest)
#include "number_format_test.moc"
