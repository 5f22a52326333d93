/*
 * Checks what the window keeps between runs. Each test's windows come from start(), which points
 * the form at an INI settings file in a temporary folder of the test's own. looks() gathers the
 * size, the checked state of the format actions and the Recent Files menu, so a window on fresh or
 * damaged settings can be compared with a plain WindowFixture that was given no settings. init()
 * makes the two folders before each test and cleanup() removes them after. Settings are written
 * when a window closes, so a second start() in the same test reads what the first left.
 */
#include "base/errors.h"
#include "fixture/window_fixture.h"
#include "temp_dir.h"
#include "window/recent_files.h"
#include "window/remembered_state.h"

#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

// What the window remembers between runs, in a settings file of the test's
// own; a first start and a damaged file look as a window that remembers
// nothing.
class SettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir;
    // Holds only the settings file; dir holds the tables and pages the tests open and save.
    std::unique_ptr<TempDir> config;

    QString settingsFile() const { return QString::fromStdString(config->path("tabvane.conf")); }
    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

    // A window as the program starts it, on the test's settings.
    std::unique_ptr<WindowFixture> start()
    {
        auto window = std::make_unique<WindowFixture>();
        // IniFormat gives a plain text file, which the damage test can overwrite with bytes of its
        // own.
        window->form.useSettings(std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat));
        window->form.show();
        return window;
    }

    // File > Recent Files (a menu is a window of its own, found from the window).
    static QMenu* recentMenu(const WindowFixture& window)
    {
        auto* menu = window.form.findChild<QMenu*>(QStringLiteral("RecentFiles1"));
        // qFatal ends the whole test program at once, where a failed check would end only this
        // test.
        if (menu == nullptr)
            qFatal("no menu RecentFiles1");
        return menu;
    }

    static QStringList recentItems(const WindowFixture& window)
    {
        QStringList items;
        // Each item's text carries its accelerator, as in "&1 " followed by the full path.
        for (QAction* item : recentMenu(window)->actions())
            items << item->text();
        return items;
    }

    // What a window shows that the settings could change.
    static QStringList looks(WindowFixture& window)
    {
        QStringList shown;
        shown << QString::number(window.form.width()) << QString::number(window.form.height());
        for (const char* name : {"Preview1", "UpdateAutomatically1", "ClassicPage1", "ModernPage1", "FirstRowIsHeader1",
                                 "StripedRows1", "TableOnly1", "AlignNumbersRight1"})
            shown << QString("%1=%2").arg(name).arg(window.action(name)->isChecked());
        shown << recentItems(window);
        // An empty recent list shows as a disabled menu, so the enabled state is compared along
        // with the items.
        shown << QString::number(recentMenu(window)->isEnabled());
        return shown;
    }

private slots:
    // Fresh folders for each test keep a settings file written by one test from reaching the next.
    void init()
    {
        dir = std::make_unique<TempDir>();
        config = std::make_unique<TempDir>();
    }

    void cleanup()
    {
        dir.reset();
        config.reset();
    }

    // The program's own settings live in the user's configuration folder.
    void userSettingsAreInTheConfigurationFolder()
    {
        // Test mode makes QStandardPaths return a test location rather than the user's real one,
        // so the check never depends on the real configuration folder.
        QStandardPaths::setTestModeEnabled(true);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // userSettings() puts tabvane/tabvane.conf under the generic configuration folder.
        QCOMPARE(userSettings()->fileName(), folder + "/tabvane/tabvane.conf");
    }

    void firstStartLooksAsAWindowThatRemembersNothing()
    {
        // A window that was never given settings is the reference for what remembering nothing
        // looks like.
        WindowFixture plain;
        plain.form.show();
        // The config folder has no tabvane.conf yet, as at a first start.
        const auto window = start();
        QCOMPARE(looks(*window), looks(plain));
        QVERIFY(window->action("ClassicPage1")->isChecked());
        QVERIFY(!window->action("Preview1")->isChecked());
        QVERIFY(!recentMenu(*window)->isEnabled());
        QCOMPARE(window->form.pos(), plain.form.pos());  // placed in the middle of the screen
    }

    // A settings file that is a pipe would hold the start for good.
    void settingsThatAreNotARegularFileAreRefused()
    {
        QStandardPaths::setTestModeEnabled(true);
        const std::filesystem::path folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/tabvane";
        std::filesystem::create_directories(folder);
        const std::string pipe = (folder / "tabvane.conf").string();
        // symlink_status does not follow links, so even a dangling link at the path makes the test
        // skip rather than replace it.
        if (std::filesystem::exists(std::filesystem::symlink_status(pipe)))
            QSKIP("the test's settings file is there already");
        // Opening a FIFO for reading blocks until a writer comes, which is why userSettings() must
        // refuse it before reading.
        QVERIFY(::mkfifo(pipe.c_str(), 0600) == 0);
        // The deleter unlinks the pipe when the test leaves, also when QFAIL or a failed QCOMPARE
        // returns early; pipe is declared first, so its c_str() is still valid when removed runs.
        const std::unique_ptr<const char, void (*)(const char*)> removed(pipe.c_str(),
                                                                         [](const char* name) { ::unlink(name); });
        try {
            userSettings();
            // Reached only when userSettings() returns instead of throwing.
            QFAIL("taken");
        } catch (const tabvane::OpenError& error) {
            QCOMPARE(QString(error.what()),
                     "Cannot open file " + QString::fromStdString(pipe) + ": not a regular file");
        }
    }

    void damagedSettingsAreIgnored()
    {
        WindowFixture plain;
        plain.form.show();
        // Two damages: raw bytes that are no INI at all (the explicit length 18 keeps the embedded
        // NUL), and well-formed sections whose values the window cannot use.
        for (const std::string& damage :
             {std::string("\x00\xff\xfe garbage [[[\n=\n", 18),
              std::string("[window]\ngeometry=@ByteArray(not a geometry)\npreview=maybe\n"
                          "splitter=12\n[format]\npage=3\nheader=7\n[folders]\nopen=@Variant(\\0\\0)\n"
                          "[General]\nrecentFiles=@Invalid()\n")}) {
            // Each round overwrites the file the previous round's close left, so each damage is
            // read on its own.
            config->write("tabvane.conf", damage);
            const auto window = start();
            QCOMPARE(looks(*window), looks(plain));
            window->dialogs.cancelFile();
            window->action("Open1")->trigger();
            // An empty starting folder for Open shows the damaged remembered folder was dropped.
            QCOMPARE(window->dialogs.fileRequests.back().directory, QString());
            window->form.close();  // and written anew
        }
    }

    void remembersTheWindowTheFormatTheFoldersAndTheRecentFiles()
    {
        const QString first = file("first.skv", "a;b\r\n");
        std::filesystem::create_directory(dir->path("tables"));
        std::filesystem::create_directory(dir->path("pages"));
        const QString second = file("tables/second.skv", "c;d\r\n");
        {
            const auto window = start();
            window->open(first);
            window->open(second);
            window->form.resize(800, 500);
            window->action("Preview1")->trigger();
            // The order matters below: the header is turned on, sortable on, then the header off
            // again, so the second start shows header off while sortable stays on.
            window->action("UpdateAutomatically1")->trigger();  // on at first, so off is remembered
            window->child<QSplitter>("splitter")->setSizes({300, 315});
            QCoreApplication::processEvents();  // laid out, the handle between them
            // The sizes are read back after layout, since the splitter can adjust the asked-for
            // 300 and 315; the restored window must match these, not the requested ones.
            const QList<int> sizes = window->child<QSplitter>("splitter")->sizes();
            window->action("ModernPage1")->trigger();
            window->action("StripedRows1")->trigger();
            window->action("FirstRowIsHeader1")->trigger();
            window->action("SortableAndSearchable1")->trigger();
            window->action("FirstRowIsHeader1")->trigger();
            // The scripted text answer becomes the caption the Caption dialog returns.
            window->dialogs.textAnswers.emplace_back("Weekly");
            window->action("Caption1")->trigger();
            window->action("AlignNumbersRight1")->trigger();
            window->child<QPushButton>("Button1")->click();
            // This save makes pages the folder remembered for later saves.
            window->save(QString::fromStdString(dir->path("pages/p.htm")));
            QVERIFY(window->dialogs.errors.empty());
            window->form.close();
            QVERIFY(QFile::exists(settingsFile()));

            // A second window on the same settings file reads what the first wrote on close.
            const auto again = start();

            QCOMPARE(again->form.size(), QSize(800, 500));
            QVERIFY(again->action("Preview1")->isChecked());
            QVERIFY(!again->action("UpdateAutomatically1")->isChecked());
            QCOMPARE(again->child<QSplitter>("splitter")->sizes(), sizes);
            QVERIFY(again->action("ModernPage1")->isChecked());
            QVERIFY(again->action("StripedRows1")->isChecked());
            QVERIFY(!again->action("FirstRowIsHeader1")->isChecked());
            QVERIFY(again->action("SortableAndSearchable1")->isChecked());
            QVERIFY(again->action("AlignNumbersRight1")->isChecked());
            // Cancelling the caption dialog still records the text it was opened with.
            again->dialogs.textAnswers.emplace_back(std::nullopt);
            again->action("Caption1")->trigger();
            QCOMPARE(again->dialogs.textRequests.back(), QString("Weekly"));
            // The table opened last comes first: second was opened after first.
            QCOMPARE(recentItems(*again), (QStringList{"&1 " + second, "&2 " + first}));
            again->dialogs.cancelFile();
            again->action("Open1")->trigger();
            // Open starts in the folder of the last opened table, tables, not the folder of first.
            QCOMPARE(again->dialogs.fileRequests.back().directory, QString::fromStdString(dir->path("tables")));
            again->dialogs.cancelFile();
            again->action("Save1")->trigger();  // the sample is open: the folder of the last page
            QCOMPARE(again->dialogs.fileRequests.back().directory, QString::fromStdString(dir->path("pages")));

            // A recent file opens as File > Open opens it.
            again->action("RecentFile2")->trigger();
            QCOMPARE(again->form.currentInputPath(), first);
            // Opening first from the list moves it to the top and second to place 2.
            QCOMPARE(recentItems(*again), (QStringList{"&1 " + first, "&2 " + second}));
        }
    }

    // A recent file must be a file: a pipe by its name is refused at once,
    // not waited for, and leaves the list.
    void aRecentFileThatIsNowAPipeIsRefused()
    {
        const auto window = start();
        const QString first = file("first.skv", "a;b\r\n");
        const QString second = file("second.skv", "c;d\r\n");
        window->open(first);
        window->open(second);
        std::filesystem::remove(first.toStdString());
        // The path that held a table is now a pipe, which a plain open for reading would wait on.
        QVERIFY(::mkfifo(first.toStdString().c_str(), 0600) == 0);
        window->action("RecentFile2")->trigger();
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, "Cannot open file " + first + ": not a regular file.");
        // The refused entry leaves the list, and second moves up to &1.
        QCOMPARE(recentItems(*window), QStringList{"&1 " + second});
        QCOMPARE(window->form.currentInputPath(), second);
    }

    void recentFilesKeepTheEightNewestAndAMissingOneLeaves()
    {
        const auto window = start();
        QStringList opened;
        // prepend keeps opened newest first, so after nine tables opened[0] is t9.txt and
        // opened[8] is t1.txt.
        for (int i = 1; i <= 9; ++i) {
            opened.prepend(file("t" + std::to_string(i) + ".txt", "x\ty\r\n"));
            window->open(opened.front());
        }
        QStringList expected;
        // Only the eight newest are listed: t9 down to t2 as &1 to &8, with t1 dropped.
        for (int i = 0; i < 8; ++i)
            expected << QString("&%1 %2").arg(i + 1).arg(opened[i]);
        QCOMPARE(recentItems(*window), expected);

        // opened[3] is t6.txt, shown as item &4, hence RecentFile4 below.
        const QString gone = opened[3];
        std::filesystem::remove(gone.toStdString());
        window->action("RecentFile4")->trigger();
        QCOMPARE(window->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(window->dialogs.errors[0].text, "Cannot open file " + gone + ".");
        QCOMPARE(window->form.currentInputPath(), opened[0]);  // the window keeps its table
        // Removing the missing file leaves seven; t1, dropped earlier, does not come back.
        QCOMPARE(recentItems(*window).size(), 7);
        QVERIFY(!recentItems(*window).join('\n').contains(gone));
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
