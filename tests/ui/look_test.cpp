/*
 * Checks look files. Save Look writes the window's settings as JSON, Load Look applies a look to a
 * window, and the converter run with --look writes the same bytes that the window saves for that
 * look. A look is loaded by queuing a file answer and then triggering LoadLook1. A refused look,
 * whether it is bad, missing or not a regular file, must raise exactly one error that names the
 * file, and must leave the window's settings and page as they were.
 */
#include "cli/run_program.h"
#include "shown_window_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

// Format > Save Look and Load Look, and the converter's --look: a look set
// up in the window gives the converter's pages exactly the window's.
class LookTest : public ShownWindowTest {
    Q_OBJECT

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    // Clicking Button1 rebuilds the pane's page from the current settings, so each comparison
    // below sees the latest look.
    void createHtml() const { window->child<QPushButton>("Button1")->click(); }
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

    // Reads in binary so that CRLF line ends are compared byte for byte. A file that cannot be
    // opened yields an empty string.
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The file answer must be queued first, because Load Look asks for its file in a dialog.
    void loadLook(const QString& path)
    {
        window->dialogs.answerFile(path);
        action("LoadLook1")->trigger();
    }

    // A look set with the controls: every kind of setting changed.
    void setUpALook()
    {
        window->child<QLineEdit>("bcol")->setText("FFFFCC");
        window->child<QRadioButton>("hright")->click();
        window->child<QCheckBox>("border")->click();
        action("ModernPage1")->trigger();
        action("FirstRowIsHeader1")->trigger();
        action("StripedRows1")->trigger();
        window->child<QCheckBox>("bold")->click();
        window->child<QRadioButton>("hoger")->click();
        window->child<QScrollBar>("currcol")->setValue(2);
        window->child<QCheckBox>("italic")->click();
    }

private slots:
    void savedLookGivesAnotherWindowTheSamePage()
    {
        const QString input = file("prices.skv", "Name;Price\r\nPear;2,10\r\nFig;3\r\n");
        window->open(input);
        setUpALook();
        createHtml();
        const std::string page = window->paneText();
        const QString look = QString::fromStdString(dir->path("weekly.tvlook"));
        window->dialogs.answerFile(look);
        action("SaveLook1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        // The save dialog is offered only the look filter.
        QCOMPARE(window->dialogs.fileRequests.back().filters, QStringList{"Tabvane looks (*.tvlook)"});
        // Saved looks start with version 2, while the loader accepts versions 1 to 2, as the
        // refusal messages below state.
        QVERIFY(contents(look.toStdString()).starts_with("{\n  \"tabvane-look\": 2,"));

        // A fresh window starts from defaults, so everything checked after this must have come
        // from the file.
        window = std::make_unique<WindowFixture>();
        window->form.show();
        window->open(input);
        loadLook(look);
        QVERIFY(window->dialogs.errors.empty());
        QVERIFY(action("ModernPage1")->isChecked());
        QVERIFY(window->child<QRadioButton>("hright")->isChecked());
        QCOMPARE(window->child<QLineEdit>("bcol")->text(), QString("FFFFCC"));
        // After loading, the selector shows column 1, whose bold setting came from the look.
        QVERIFY(window->child<QCheckBox>("bold")->isChecked());  // column 1 shown
        createHtml();
        QCOMPARE(window->paneText(), page);
    }

    // The window's saved page and the converter's page for the same input
    // and look, byte for byte.
    void converterWritesTheWindowsPage_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("table");
        // This version-1 look sets every page option and two columns. The row below pairs it with
        // a one-column table, so window and converter must agree when the look names more columns
        // than the table has.
        const QString full = R"({"tabvane-look": 1, "background": "FFFFCC", "page-align": "right", "border": true,
            "format": "modern", "header": true, "striped": true, "numbers-right": true, "caption": "Prices",
            "columns": [{"align": "center", "face": "Georgia", "size": "+2", "bold": true},
                        {"italic": true, "size": "-1"}]})";
        QTest::newRow("modern") << full << "Name;Price;Stock\r\nPear;2,10;7\r\nFig;3;12\r\n";
        QTest::newRow("more columns in the look") << full << "Name\r\nPear\r\n";
        QTest::newRow("sticky, row headers, links")
            << R"({"tabvane-look": 1, "format": "modern", "header": true, "sticky": true, "sticky-column": true,
                  "row-header": true, "links": true, "lang": "sv"})"
            << "Name;Site\r\nPear;https://pear.example/\r\nFig;mailto:fig@example.com\r\n";
        // A classic look with a fixed title, applied to a table whose second row has one more
        // field than the first.
        QTest::newRow("classic, fixed title")
            << R"({"tabvane-look": 1, "title": "Weekly", "page-align": "left", "numbers-right": true,
                  "columns": [{"align": "right", "italic": true}, {"face": "Courier New", "bold": true},
                              {"size": "+4"}, {"size": "-2"}]})"
            << "a;1;x\r\nb;2;y;z\r\n";
        QTest::newRow("inline styles, fragment")
            << R"({"tabvane-look": 1, "format": "modern", "fragment": true, "inline-styles": true, "class": "w",
                  "lang": "en", "columns": [{"bold": true}]})"
            << "a;b\r\nc;d\r\n";
    }

    void converterWritesTheWindowsPage()
    {
        QFETCH(QString, look);
        QFETCH(QString, table);
        const QString input = file("table.skv", table.toStdString());
        const QString lookPath = file("look.tvlook", look.toStdString());
        window->open(input);
        loadLook(lookPath);
        QVERIFY(window->dialogs.errors.empty());
        createHtml();
        const std::string fromWindow = dir->path("window.htm");
        window->save(QString::fromStdString(fromWindow));
        const std::string fromConverter = dir->path("converter.htm");
        // The converter reads the same look and input and writes to -o; a nonzero status fails the
        // row before the contents are compared.
        const ProgramResult result =
            runProgram(TABVANE_CONVERT, {"--look", lookPath.toStdString(), input.toStdString(), "-o", fromConverter});
        QCOMPARE(result.status, 0);
        // Guards against both files being unreadable, since two empty strings would compare equal.
        QVERIFY(!contents(fromWindow).empty());
        QCOMPARE(contents(fromConverter), contents(fromWindow));
    }

    // A face the look cannot hold: Save Look says why and writes nothing.
    void lookThatWouldBeRefusedIsNotSaved()
    {
        window->open(file("t.skv", "a;b\r\n"));
        // This name is 34 characters long. The font dialog accepts it, but the look format holds
        // at most 31.
        const QString face = "Family Name Longer Than Thirty-One";
        window->dialogs.fontAnswers.emplace_back(QFont(face));
        window->child<QPushButton>("knapp")->click();
        const QString look = QString::fromStdString(dir->path("long.tvlook"));
        window->dialogs.answerFile(look);
        action("SaveLook1")->trigger();
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        // The key names the column 1-based, as the message shows, and the reason follows the file
        // path.
        QCOMPARE(window->dialogs.errors[0].text, look + ": columns[1].face: '" + face + "' is over 31 characters.");
        // A refused save creates no file at all.
        QVERIFY(!QFile::exists(look));
    }

    // A bad look: the message names the file, the key and the reason, and
    // the window stays as it was.
    void refusedLookChangesNothing()
    {
        const QString input = file("prices.skv", "Name;Price\r\nPear;2,10\r\n");
        window->open(input);
        setUpALook();
        createHtml();
        const std::string page = window->paneText();
        const QString bad = QString::fromStdString(dir->path("bad.tvlook"));
        // Each bad text is rejected as a whole. Case 1 and case 3 carry a valid black background,
        // yet the window keeps FFFFCC, so no part of a refused look is applied.
        const struct {
            const char* text;
            QString message;
        } cases[] = {
            {R"({"tabvane-look": 3, "background": "000000"})",
             "tabvane-look: unknown version 3 (this program reads versions 1 to 2)"},
            {R"({"format": "classic"})", "tabvane-look: not a look (a look is a JSON object with this key)"},
            {R"({"tabvane-look": 1, "background": "000000", "columns": [{}, {"align": "justify"}]})",
             "columns[2].align: no alignment 'justify' (one of: left center right)"},
            {R"({"tabvane-look": 1, "format": "classic", "background": "1234567"})",
             "background: '1234567' is over 6 characters"},
        };
        for (const auto& c : cases) {
            // The same file is rewritten for every case, so each load reads only that case's text.
            dir->write("bad.tvlook", c.text);
            window->dialogs.errors.clear();
            loadLook(bad);
            QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
            QCOMPARE(window->dialogs.errors[0].text, bad + ": " + c.message + ".");
            QCOMPARE(window->child<QLineEdit>("bcol")->text(), QString("FFFFCC"));
            QVERIFY(action("ModernPage1")->isChecked());
            createHtml();
            QCOMPARE(window->paneText(), page);
        }
        // A pipe nobody writes to: refused at once, the window still answers.
        const std::string pipe = dir->path("pipe.tvlook");
        // mkfifo makes a named pipe that nothing writes to; the loader must reject it as not a
        // regular file, and the window keeps its page.
        QVERIFY(::mkfifo(pipe.c_str(), 0600) == 0);
        window->dialogs.errors.clear();
        loadLook(QString::fromStdString(pipe));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text,
                 "Cannot open file " + QString::fromStdString(pipe) + ": not a regular file.");
        createHtml();
        QCOMPARE(window->paneText(), page);
        window->dialogs.errors.clear();
        loadLook(QString::fromStdString(dir->path("missing.tvlook")));
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        // For a file that does not exist, the message names only the path, with no reason added.
        QCOMPARE(window->dialogs.errors[0].text,
                 "Cannot open file " + QString::fromStdString(dir->path("missing.tvlook")) + ".");
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
