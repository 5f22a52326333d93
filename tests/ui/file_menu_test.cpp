/*
 * Checks File > Save and Save As…, the question asked before an existing file is replaced, and the
 * question asked before unsaved work in the pane is lost, all on a shown window with scripted
 * dialogs. Answers are queued on window->dialogs before the command that asks. The requests each
 * dialog received are read back afterwards, so a test sees both whether it was asked and what the
 * command then did. type edits the pane at its start as a user would, pageFile names a page in the
 * temp folder that does not exist yet, and label reads a status-bar label, counting a hidden one
 * as empty.
 */
#include "pane/output_pane.h"
#include "shown_window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

// Registers UnsavedAnswer with Qt's meta-type system, which QTest::addColumn and QFETCH need for a
// data column of that type.
Q_DECLARE_METATYPE(UnsavedAnswer)

// File > Save and Save As…, the question before a file is replaced, and the
// question before unsaved work in the pane is lost.
class FileMenuTest : public ShownWindowTest {
    Q_OBJECT

    void type(const QString& text)
    {
        window->pane()->setFocus();
        // The caret goes to the very start, so typed text begins the page; the starts_with check
        // relies on this.
        window->pane()->setCursorPosition(0, 0);
        QTest::keyClicks(window->pane(), text);
    }
    std::string pageFile() const { return dir->path("page.htm"); }
    QString label(const char* name) const
    {
        auto* shown = window->child<QLabel>(QString::fromLatin1(name));
        // A hidden label reads as empty, so tests compare against QString() when nothing should be
        // shown.
        return shown->isVisible() ? shown->text() : QString();
    }

private slots:
    void fileMenuHoldsItsCommandsInOrderWithTheirKeys()
    {
        // The first object Open1 is attached to is taken as the File menu.
        auto* menu = window->action("Open1")->associatedObjects().constFirst();
        QStringList names;
        QStringList keys;
        for (QAction* item : qobject_cast<QMenu*>(menu)->actions()) {
            if (item->isSeparator())
                continue;
            // A submenu entry is named by the submenu, and Recent Files has no key, hence the
            // empty string in the expected keys.
            names << (item->menu() != nullptr ? item->menu()->objectName() : item->objectName());
            keys << item->shortcut().toString();
        }
        QCOMPARE(names, (QStringList{"Open1", "Save1", "SaveAs1", "RecentFiles1", "Exit1"}));
        QCOMPARE(keys, (QStringList{"Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "", "Ctrl+Q"}));
        QCOMPARE(window->action("SaveAs1")->text(), QString("Save &As…"));
        QCOMPARE(window->action("Save1")->text(), QString("Save"));
    }

    void openOffersEveryTableKindFirst()
    {
        window->open(QString::fromStdString(dir->write("t.tsv", "a\tb\r\n")));
        const FileDialogSetup& asked = window->dialogs.fileRequests.back();
        // The tables filter is preselected, ahead of "All files".
        QCOMPARE(asked.filterIndex, 0);
        QCOMPARE(asked.filters.constFirst(), QString("Tables (*.csv *.skv *.txt *.tsv *.tab)"));
        QCOMPARE(asked.filters.constLast(), QString("All files (*)"));
    }

    void saveWithoutAFileAsksAndThenWritesToItWithoutAsking()
    {
        window->click("Button1");
        window->dialogs.answerFile(QString::fromStdString(pageFile()));
        window->action("Save1")->trigger();
        // The first Save has no file yet, so it asks once and writes the whole pane.
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{1});
        QCOMPARE(readFile(pageFile()), window->paneText());

        type("<!-- mine -->");
        window->action("Save1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{1});  // not asked again
        QVERIFY(window->dialogs.replaceRequests.empty());  // its own file is not a file to replace
        // The edit was typed at the start of the page, so the file must now begin with it.
        QVERIFY(readFile(pageFile()).starts_with("<!-- mine -->"));
        QCOMPARE(readFile(pageFile()), window->paneText());
        QVERIFY(window->dialogs.errors.empty());
    }

    void saveAsAlwaysAsks()
    {
        // Each Save As opens its own file dialog, even when a file has already been chosen.
        window->save(QString::fromStdString(pageFile()));
        window->save(QString::fromStdString(dir->path("other.htm")));
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{2});
        QCOMPARE(readFile(dir->path("other.htm")), window->paneText());
        // Save goes on to the file last chosen.
        type("x");
        window->action("Save1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{2});
        QCOMPARE(readFile(dir->path("other.htm")), window->paneText());
        // page.htm still holds what the first Save As wrote; later edits went only to other.htm.
        QCOMPARE(readFile(pageFile()), std::string("\r\n"));
    }

    void aNewTableStartsAPageWithoutAFile()
    {
        window->save(QString::fromStdString(pageFile()));
        window->open(QString::fromStdString(dir->write("t.csv", "a,b\r\n")));
        // cancelFile makes the next file dialog cancel, so the following Save only asks.
        window->dialogs.cancelFile();
        window->action("Save1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{3});  // Save, Open, and Save asks again
        window->clipboard.put("text/plain", "a\tb\r\n");
        // Pasting also starts a page with no file, and Paste itself opens no file dialog, so the
        // count rises only through Save.
        window->action("PasteTable1")->trigger();
        window->dialogs.cancelFile();
        window->action("Save1")->trigger();
        QCOMPARE(window->dialogs.fileRequests.size(), std::size_t{4});
    }

    void replacingAFileAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no keeps the old file") << false;
    }
    void replacingAFileAsksFirst()
    {
        QFETCH(bool, yes);
        const QString target = QString::fromStdString(dir->write("old.htm", "old page"));
        window->click("Button1");
        // The answer to the replace question is queued before Save As reaches it.
        window->dialogs.replaceAnswers.push_back(yes);
        window->save(target);
        QCOMPARE(window->dialogs.replaceRequests, std::vector<QString>{target});
        QCOMPARE(readFile(target.toStdString()), yes ? window->paneText() : std::string("old page"));
        QCOMPARE(label("savedTo"), yes ? "Saved to " + target : QString());
        // On "no" the pane stays unsaved, so the unsaved label stays on.
        QCOMPARE(label("unsavedChanges").isEmpty(), yes);
        QVERIFY(window->dialogs.errors.empty());
    }

    void statusBarNamesTheFileAndUnsavedChanges()
    {
        QCOMPARE(label("savedTo"), QString());
        QCOMPARE(label("unsavedChanges"), QString());  // an empty pane holds nothing to save
        window->click("Button1");
        QCOMPARE(label("unsavedChanges"), QString("Unsaved changes"));  // created, never saved
        window->save(QString::fromStdString(pageFile()));
        QCOMPARE(label("savedTo"), "Saved to " + QString::fromStdString(pageFile()));
        QCOMPARE(label("unsavedChanges"), QString());
        type("x");
        QCOMPARE(label("unsavedChanges"), QString("Unsaved changes"));
        QCOMPARE(label("savedTo"), "Saved to " + QString::fromStdString(pageFile()));
    }

    // Each command that would lose the pane's work, with each answer.
    void unsavedWorkIsAskedAbout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<UnsavedAnswer>("answer");
        // Five commands times three answers give 15 rows. "close" closes the window and "dropped"
        // opens a file from outside, without any menu action.
        for (const char* command : {"Exit1", "Open1", "PasteTable1", "close", "dropped"}) {
            QTest::addRow("%s save", command) << QString(command) << UnsavedAnswer::Save;
            QTest::addRow("%s discard", command) << QString(command) << UnsavedAnswer::Discard;
            QTest::addRow("%s cancel", command) << QString(command) << UnsavedAnswer::Cancel;
        }
    }
    void unsavedWorkIsAskedAbout()
    {
        QFETCH(QString, command);
        QFETCH(UnsavedAnswer, answer);
        const QString table = QString::fromStdString(dir->write("t.csv", "a,b\r\n1,2\r\n"));
        window->clipboard.put("text/plain", "x\ty\r\n");
        window->click("Button1");
        type("<!-- mine -->");
        const std::string edited = window->paneText();
        window->dialogs.unsavedAnswers.push_back(answer);
        if (answer == UnsavedAnswer::Save)
            window->dialogs.answerFile(QString::fromStdString(pageFile()));
        // Queued for every row, though only Open reads a file from the dialog.
        window->dialogs.answerFile(table);  // for Open
        // Kept to tell afterwards whether the command went ahead.
        const QString pathBefore = window->form.currentInputPath();

        if (command == "close")
            window->form.close();
        else if (command == "dropped")
            window->form.openFromOutside(table);
        else
            window->action(command)->trigger();

        // Exactly one question, whatever the command or the answer.
        QCOMPARE(window->dialogs.unsavedRequests.size(), std::size_t{1});
        QCOMPARE(window->paneText(), edited);  // never dropped by the command itself
        QCOMPARE(QFileInfo::exists(QString::fromStdString(pageFile())), answer == UnsavedAnswer::Save);
        if (answer == UnsavedAnswer::Save)
            QCOMPARE(readFile(pageFile()), edited);
        const bool goesOn = answer != UnsavedAnswer::Cancel;
        // Exit and close go ahead by hiding the window; the other commands go ahead by changing
        // the input path.
        if (command == "Exit1" || command == "close")
            QCOMPARE(window->form.isVisible(), !goesOn);
        else
            QCOMPARE(window->form.currentInputPath() != pathBefore, goesOn);
        // Once the command goes ahead, the work counts as saved or discarded and the label clears;
        // on Cancel it stays.
        QCOMPARE(label("unsavedChanges").isEmpty(), goesOn);
        QVERIFY(window->dialogs.errors.empty());
    }

    void createHtmlOverHandEditsIsUndoneByOneUndo()
    {
        window->click("Button1");
        const std::string created = window->paneText();
        type("<!-- mine -->");
        const std::string edited = window->paneText();
        // A new colour makes the page Button1 builds differ from the first one, so each undo lands
        // on a text that can be told apart.
        window->form.findChild<QLineEdit*>(QStringLiteral("bcol"))->setText("FFCC00");
        window->click("Button1");
        QVERIFY(window->paneText() != edited);
        window->pane()->setFocus();
        // One Ctrl+Z takes back the whole regenerated page, not a part of it.
        QTest::keyClick(window->pane(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->paneText(), edited);
        // Undoing back to hand edits leaves the pane unsaved again.
        QCOMPARE(label("unsavedChanges"), QString("Unsaved changes"));
        QTest::keyClick(window->pane(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->paneText(), created);
    }

    void nothingUnsavedAsksNothing()
    {
        window->click("Button1");
        window->save(QString::fromStdString(pageFile()));
        // Everything has been saved, so closing must ask nothing and the window must close.
        window->form.close();
        QVERIFY(window->dialogs.unsavedRequests.empty());
        QVERIFY(!window->form.isVisible());
    }
};

// Runs every private slot as a test under a created application.
QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
