#include "preview/preview_html.h"
#include "preview/preview_pane.h"
#include "preview/preview_renderer.h"
#include "shown_window_test.h"

#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

int occurrences(const QString& text, const QString& what)
{
    return static_cast<int>(text.count(what, Qt::CaseInsensitive));
}

std::string rows(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "r" + std::to_string(i) + ";x\r\n";
    return text;
}

}  // namespace

class PreviewTest : public ShownWindowTest {
    Q_OBJECT

    PreviewPane* preview() const { return window->child<PreviewPane>("preview"); }

    QString file(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(dir->write(name, bytes));
    }

private slots:
    // The window opens as described; the View menu comes after Process.
    void hiddenAtStartBehindTheViewMenu()
    {
        QVERIFY(!preview()->isVisible());
        QStringList menus;
        for (QAction* menu : window->form.menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Process", "&View", "F&ormat", "&Help"}));
        QVERIFY(window->action("Preview1")->isCheckable());
        QVERIFY(!window->action("Preview1")->isChecked());
        QCOMPARE(window->action("Preview1")->text(), QString("&Preview"));
        QCOMPARE(window->action("OpenInBrowser1")->text(), QString("Open in &Browser"));
    }

    void followsCreateHtmlAndEdits()
    {
        window->action("Preview1")->setChecked(true);
        QVERIFY(preview()->isVisible());
        window->open(file("fruit.skv", "Name;Price\r\nPear;2,10\r\n"));
        window->click("Button1");
        QTRY_VERIFY(preview()->page().html.contains("Pear"));  // once Create Html is done
        QTRY_VERIFY(preview()->isSettled());

        // Edits show about 300 ms after the last key, not at each key.
        OutputPane* pane = window->pane();
        const auto at = static_cast<int>(window->paneText().find("Pear"));
        pane->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QTest::keyClicks(pane, "Ripe ");
        QVERIFY(!preview()->page().html.contains("Ripe Pear"));
        QTRY_VERIFY_WITH_TIMEOUT(preview()->page().html.contains("Ripe Pear"), 2000);

        window->action("Preview1")->setChecked(false);
        QVERIFY(!preview()->isVisible());
    }

    void showsTheFirstRowsOfABigPage()
    {
        window->action("Preview1")->setChecked(true);
        window->open(file("big.skv", rows(2500)));
        window->click("Button1");
        const PreviewHtml& page = preview()->page();
        QTRY_COMPARE(page.hiddenRows, 500LL);
        QCOMPARE(occurrences(page.html, "</TR"), 2000);
        QVERIFY(page.html.contains("r1999"));
        QVERIFY(!page.html.contains("r2000"));
        QVERIFY(page.html.contains("500 more rows are not shown."));
        QTRY_VERIFY_WITH_TIMEOUT(preview()->isSettled(), 30000);
    }

    // The background colour as browsers take it, the code page as stated.
    void readsThePageAsABrowserWould()
    {
        const PreviewHtml colour = previewHtml("<BODY BGCOLOR=\"FFFFCC\"><TABLE>", 10);
        QVERIFY(colour.html.contains("BGCOLOR=\"#FFFFCC\""));
        const PreviewHtml cyrillic = previewHtml(
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\xC8\xE2\xE0\xED", 10);
        QVERIFY(cyrillic.html.endsWith(QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD")));  // "Иван"
    }

    // Images, style sheets and the like named by the page are not fetched:
    // a picture on disk stays out of the preview.
    void takesNothingFromOutside()
    {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const std::string picture = dir->path("red.png");
        QVERIFY(red.save(QString::fromStdString(picture)));
        const QString html = QStringLiteral("<HTML><BODY><IMG SRC=\"file://%1\" WIDTH=40 HEIGHT=40>"
                                            "<IMG SRC=\"%1\"><LINK REL=stylesheet HREF=\"file://%1\">x</BODY></HTML>")
                                 .arg(QString::fromStdString(picture));
        PreviewRenderer renderer;
        QSignalSpy laidOut(&renderer, &PreviewRenderer::laidOut);
        QSignalSpy rendered(&renderer, &PreviewRenderer::rendered);
        renderer.layOut(html, 300, 1);
        renderer.render(QRect(0, 0, 300, 100), 1);
        QCOMPARE(rendered.size(), 1);
        const QImage shot = rendered.at(0).at(2).value<QImage>();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                QVERIFY2(shot.pixelColor(x, y) != QColor(Qt::red), "a picture from disk was drawn");
        }
    }

    void openInBrowserHandsOverACopyOfThePane()
    {
        window->click("Button1");
        window->action("OpenInBrowser1")->trigger();
        QVERIFY(window->dialogs.errors.empty());
        QCOMPARE(window->dialogs.browsed.size(), std::size_t{1});
        const QUrl url = window->dialogs.browsed.front();
        QVERIFY(url.isLocalFile());
        QVERIFY(url.toLocalFile().endsWith(".htm"));
        QCOMPARE(readFile(url.toLocalFile().toStdString()), window->paneText());
        window.reset();  // the copies go with the program
        QVERIFY(!QFile::exists(url.toLocalFile()));
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
