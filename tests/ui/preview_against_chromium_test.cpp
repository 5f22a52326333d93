/*
 * Each data row writes a table into a temporary folder and turns it into a page with the converter
 * program. Headless chromium then takes a screenshot of that page, and the preview draws the same
 * page at the screenshot's own size. The content box of each picture, found by page_figures with
 * the same edge allowance, is then compared edge by edge. The temporary folder lives as long as
 * the test object, so every row's input, page, screenshot and browser profile share it.
 */
#include "cli/run_program.h"
#include "page_figures.h"
#include "preview_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The preview beside Debian's chromium: the same page shown at the same size
// puts its table in the same place, within 2 pixels on each side. The
// pictures are kept for a look by eye where TABVANE_PREVIEW_PICTURES names a
// folder.
namespace {

// Only chromium's window gets this size. The preview takes its size from the screenshot, so the
// two pictures match even if chromium's screenshot comes out at another size.
constexpr int kWidth = 700;
constexpr int kHeight = 500;
// The preview's browser has scroll bars where the page needs them; the
// headless browser's screenshot none. Neither side's edge strip is compared.
constexpr int kScrollBar = 16;
const char* const kChromium = "/usr/bin/chromium";

// Six rows of 300 numbers separated by semicolons, each row ending in CRLF. The cell at row r,
// column c holds r*1000+c, so row 2 begins "2000;2001;" and no two cells are alike.
QByteArray wideTable()
{
    QByteArray text;
    for (int row = 0; row < 6; ++row) {
        // The first cell gets no leading separator; the const char* on the left joins the number
        // through QByteArray's operator+.
        for (int column = 0; column < 300; ++column)
            text += (column > 0 ? ";" : "") + QByteArray::number(row * 1000 + column);
        text += "\r\n";
    }
    return text;
}

// Two prices are quoted because they hold a thousands comma, so "1,250.00" must stay one cell
// although commas separate the fields.
const char* const kSales = "Region,Quarter,Sales\r\nNorth,Q1,\"1,250.00\"\r\nSouth,Q1,980.50\r\n"
                           "North,Q2,\"1,410.25\"\r\nSouth,Q2,1022.00\r\n";

// Why `program` failed, or nothing when it ran to success.
QString run(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    const ProgramResult result = runProgram(program.toStdString(), args);
    // Only a zero status counts as success. Anything else returns the program's name and its error
    // output, which the callers show through QVERIFY2.
    if (result.status == 0)
        return {};
    return QStringLiteral("%1 failed: %2").arg(program, QString::fromStdString(result.err));
}

}  // namespace

class PreviewAgainstChromiumTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without chromium there is nothing to compare with, so the whole test is skipped instead
        // of failed, and the folder is checked only after that.
        if (!QFileInfo(QString::fromLatin1(kChromium)).isExecutable())
            QSKIP("chromium is not installed; scripts/test.sh installs it");
        QVERIFY(work.isValid());
    }

    void placesTheTableAsChromium_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("classic page") << "sales.csv" << QByteArray(kSales) << QStringList{"--border"};
        QTest::newRow("modern page") << "sales.csv" << QByteArray(kSales)
                                     << QStringList{"--format", "modern", "--header", "--striped", "--lang", "en"};
        QTest::newRow("300 columns") << "wide.skv" << wideTable() << QStringList{"--border"};
        QTest::newRow("dark page") << "sales.csv" << QByteArray(kSales)
                                   << QStringList{"--border", "--bgcolor", "202020"};
    }

    void placesTheTableAsChromium()
    {
        QFETCH(QString, tableName);
        QFETCH(QByteArray, table);
        QFETCH(QStringList, options);
        // The data tag names every file of the row, with spaces turned to dashes. For example,
        // "classic page" writes classic-page.htm and classic-page-chromium.png, so rows never
        // overwrite one another's files.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString input = work.filePath(tableName);
        const QString page = work.filePath(name + QStringLiteral(".htm"));
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(table);
        }
        // The arguments are the input, the row's options, then -o and the page, for example
        // "sales.csv --border -o classic-page.htm".
        const QString converted =
            run(QStringLiteral(TABVANE_CONVERT), QStringList{input} + options + QStringList{"-o", page});
        QVERIFY2(converted.isEmpty(), qPrintable(converted));

        const QString shot = work.filePath(name + QStringLiteral("-chromium.png"));
        // The profile folder inside the temporary folder keeps chromium away from any profile of
        // its own, and the page is handed over as a file URL.
        const QString taken =
            run(QString::fromLatin1(kChromium),
                {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--disable-background-networking",
                 "--no-first-run", QStringLiteral("--user-data-dir=%1").arg(work.filePath(QStringLiteral("profile"))),
                 QStringLiteral("--window-size=%1,%2").arg(kWidth).arg(kHeight),
                 QStringLiteral("--screenshot=%1").arg(shot), QUrl::fromLocalFile(page).toString()});
        QVERIFY2(taken.isEmpty(), qPrintable(taken));
        const QImage browser(shot);
        QVERIFY2(!browser.isNull(), "chromium made no screenshot");

        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The preview is drawn at the screenshot's width and height, not at kWidth x kHeight, so
        // the size comparison below holds whatever size chromium produced.
        const QImage preview = previewPicture(file.readAll(), browser.width(), browser.height(), name);
        QVERIFY2(!preview.isNull(), "the preview showed nothing");
        QCOMPARE(preview.size(), browser.size());
        if (const QByteArray dir = qgetenv("TABVANE_PREVIEW_PICTURES"); !dir.isEmpty())
            browser.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral("-chromium.png"));

        const QRect inPreview = page_figures::contentBox(preview, kScrollBar, kScrollBar);
        const QRect inBrowser = page_figures::contentBox(browser, kScrollBar, kScrollBar);
        const QString both = QStringLiteral("preview %1,%2 %3x%4, chromium %5,%6 %7x%8")
                                 .arg(inPreview.x())
                                 .arg(inPreview.y())
                                 .arg(inPreview.width())
                                 .arg(inPreview.height())
                                 .arg(inBrowser.x())
                                 .arg(inBrowser.y())
                                 .arg(inBrowser.width())
                                 .arg(inBrowser.height());
        // An empty box on chromium's side means nothing was found to compare, so that fails first.
        // Each message carries both boxes. For example, "preview 8,8 300x120, chromium 9,8
        // 301x120" passes: the right edges are 307 and 309, and every edge differs by at most 2.
        QVERIFY2(!inBrowser.isEmpty(), qPrintable(both));
        QVERIFY2(std::abs(inPreview.left() - inBrowser.left()) <= 2, qPrintable(both));
        QVERIFY2(std::abs(inPreview.top() - inBrowser.top()) <= 2, qPrintable(both));
        QVERIFY2(std::abs(inPreview.right() - inBrowser.right()) <= 2, qPrintable(both));
        QVERIFY2(std::abs(inPreview.bottom() - inBrowser.bottom()) <= 2, qPrintable(both));
    }

private:
    // QTemporaryDir removes its folder, with everything the rows wrote, when the test object goes.
    QTemporaryDir work;
};

QTEST_MAIN(PreviewAgainstChromiumTest)
#include "preview_against_chromium_test.moc"
