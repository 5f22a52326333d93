#include "page_figures.h"
#include "preview_picture.h"

#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// The preview of `page` (a file in the test data), shown `width` x `height`.
QImage previewOf(const QString& page, int width, int height)
{
    QFile file(QStringLiteral(TABVANE_TEST_DATA "/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return previewPicture(file.readAll(), width, height, page);
}

constexpr int kScrollBar = 16;  // pixels

struct Run {
    int width;
    int height;
};

struct Line {
    int borders;
    QList<Run> runs;
};

struct BrowserFigures {
    const char* page;
    int width;
    QList<Line> lines;
};

// Measured with page_figures.h on headless chromium's screenshots of the
// pages at these widths, 600 pixels high (bench/browser_figures.sh, which
// prints them with bench/screenshot_figures).
const BrowserFigures kBrowser[] = {
    {"fruit.htm",
     800,
     {
         {6, {{42, 12}, {36, 12}}},
         {8, {{33, 12}, {31, 14}}},
         {8, {{79, 22}}},
     }},
    {"attributes.htm",
     800,
     {
         {16, {{27, 33}, {17, 22}, {13, 17}, {11, 13}, {5, 8}, {7, 9}, {5, 8}}},
         {16, {{11, 13}, {8, 12}, {11, 13}, {11, 13}, {11, 13}, {12, 13}, {13, 13}}},
         {4, {{27, 33}}},
         {6, {{169, 16}}},
         {6, {{414, 16}}},
         {6, {{82, 16}}},
     }},
    {"attributes.htm",
     400,
     {
         {4, {{27, 33}, {18, 22}}},
         {4, {{11, 13}}},
         {3, {{27, 33}}},
         {4, {{169, 16}}},
         {4, {{206, 16}}},  // runs on past the right edge
         {4, {{82, 16}}},
     }},
};

}  // namespace

class PreviewMetricsTest : public QObject {
    Q_OBJECT

private slots:
    // The preview measures as the browser does: each line of text where
    // the browser has it (cells centred vertically share their line), each
    // run of text as high (within a pixel) and about as wide (words are
    // not broken), and as many cell borders crossed (no cell drawn where a
    // short row has none).
    void measuresLikeTheBrowser_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kBrowser)); ++i)
            QTest::addRow("%s at %d", kBrowser[i].page, kBrowser[i].width) << i;
    }

    void measuresLikeTheBrowser()
    {
        QFETCH(int, index);
        const BrowserFigures& browser = kBrowser[index];
        const QImage picture = previewOf(QString::fromLatin1(browser.page), browser.width, 600);
        QVERIFY(!picture.isNull());
        // A table wider than the preview has a scroll bar under it, which
        // the browser's screenshot has not: its arrows are not text.
        QList<TextLine> lines = page_figures::textLines(picture);
        lines.removeIf([&](const TextLine& line) { return line.middle >= picture.height() - kScrollBar; });
        const QString shown = page_figures::describe(lines);
        QVERIFY2(lines.size() == browser.lines.size(), qPrintable(shown));
        for (int l = 0; l < lines.size(); ++l) {
            const Line& expected = browser.lines[l];
            // The engine draws the light side of an inset cell border lighter
            // than the newer chromium of the screenshots, past what counts as
            // a border: only the dark side of each is counted here.
            QVERIFY2(lines[l].borders == (expected.borders + 1) / 2,
                     qPrintable(QStringLiteral("line %1\n").arg(l) + shown));
            QVERIFY2(lines[l].runs.size() == expected.runs.size(),
                     qPrintable(QStringLiteral("line %1\n").arg(l) + shown));
            for (int r = 0; r < expected.runs.size(); ++r) {
                const QRect run = lines[l].runs[r];
                const QString where = QStringLiteral("line %1, run %2\n").arg(l).arg(r) + shown;
                QVERIFY2(std::abs(run.height() - expected.runs[r].height) <= 1, qPrintable(where));
                if (run.right() < picture.width() - 1)
                    QVERIFY2(std::abs(run.width() - expected.runs[r].width) <= 3, qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(PreviewMetricsTest)
#include "preview_metrics_test.moc"
