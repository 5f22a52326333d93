// The window at a memory limit: a Create Html that cannot be held fails
// with "Out of memory", and nothing is lost. A test program of its own, as
// the limit holds for the whole process.
#include "fixture/window_fixture.h"
#include "preview/preview_pane.h"
#include "temp_dir.h"

#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace {

// The address space the process has mapped now.
rlim_t mappedNow()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Lowers the address-space limit to what is mapped now and `headroom`
// more, for as long as it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &before);
        rlimit lowered = before;
        lowered.rlim_cur = mappedNow() + headroom;
        ::setrlimit(RLIMIT_AS, &lowered);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &before); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before{};
};

}  // namespace

class OutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void createHtmlFailsAndKeepsThePaneAndTheFile()
    {
        TempDir dir;
        WindowFixture window;
        window.form.show();
        OutputPane* pane = window.pane();
        auto* preview = window.child<PreviewPane>("preview");

        // A page the user worked on: created, edited, saved, previewed.
        window.open(QString::fromStdString(dir.write("fruit.skv", "Name;Price\r\nPear;2,10\r\n")));
        window.click("Button1");
        pane->setCursorPosition(0, 0);
        QTest::keyClicks(pane, "<!-- mine -->");
        const std::string edited = window.paneText();
        QVERIFY(edited.starts_with("<!-- mine --><HTML>"));
        const QString saved = QString::fromStdString(dir.path("page.htm"));
        window.save(saved);
        window.action("Preview1")->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(preview->isSettled(), 30'000);
        const QString previewed = preview->page().html;
        QVERIFY(previewed.contains("Pear"));

        // A table whose page is one line of 90 MB: its text and styles take
        // more than the limit leaves.
        window.open(QString::fromStdString(dir.write("quotes.csv", std::string(30u << 20, '"'))));
        QVERIFY(window.dialogs.errors.empty());
        {
            const AddressSpaceLimit limit(150u << 20);
            window.click("Button1");
            pane->viewport()->repaint();
            QCoreApplication::processEvents();
            QCOMPARE(window.dialogs.errors.size(), std::size_t{1});
            QCOMPARE(window.dialogs.errors.back().text, QString("Out of memory."));

            // The pane as it was: its text, its undo, its preview.
            QVERIFY(window.paneText() == edited);
            QVERIFY(pane->SendScintilla(QsciScintilla::SCI_CANUNDO) != 0);
            QCOMPARE(preview->page().html, previewed);
            // Save writes that text, not an empty page.
            window.save(saved);
            QCOMPARE(window.dialogs.errors.size(), std::size_t{1});
            QVERIFY(readFile(saved.toStdString()) == edited);

            // The window answers: a table that fits is made into a page.
            window.open(QString::fromStdString(dir.write("small.skv", "a;b\r\n")));
            window.click("Button1");
            pane->viewport()->repaint();
            QCOMPARE(window.dialogs.errors.size(), std::size_t{1});
            QVERIFY(window.paneText().find("<FONT SIZE=\"+0\" FACE=\"Arial\">b</FONT>") != std::string::npos);
            pane->undo();
            QVERIFY(window.paneText().find(">b</FONT>") != std::string::npos);  // a new page has nothing to undo
        }
    }
};

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
