// What the preview lays out of a page: bounded by rows, cells, nesting,
// line breaks and bytes, with a line saying what is not shown.
#include "preview/preview_html.h"

#include <QtTest>

#include <string>

namespace {

// Counts ignore case, so "<td>" and "<TD>" both count.
int occurrences(const QString& text, const QString& what)
{
    return static_cast<int>(text.count(what, Qt::CaseInsensitive));
}

// The reserve matches the final length exactly, piece size times count.
std::string repeated(const std::string& piece, int count)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Each row holds one cell of "r", its index and `cell`, so rowsOf(3) has cells r0x, r1x and r2x.
// "r1999x" cannot match inside any other row's cell, so it pins the last row shown.
std::string rowsOf(int count, const std::string& cell = "x")
{
    std::string text = "<HTML><BODY>\r\n <TABLE>\r\n";
    for (int i = 0; i < count; ++i)
        text += "  <TR>\r\n    <TD>r" + std::to_string(i) + cell + "</TD>\r\n  </TR><!- TABVANE0 -->\r\n";
    return text + " </TABLE>\r\n</BODY></HTML>\r\n";
}

// nested(2) gives "<TABLE><TR><TD><TABLE><TR><TD>innermost</TD></TR></TABLE></TD></TR></TABLE>".
// The word sits at depth `depth`, so at 25 it lies past an 8-deep cut.
std::string nested(int depth)
{
    return repeated("<TABLE><TR><TD>", depth) + "innermost" + repeated("</TD></TR></TABLE>", depth);
}

// Limits small enough to reach in a test.
const PreviewLimits kLimits{2000, 50'000, 8, 20'000, std::size_t{4} << 20};

// This overload takes the preview's html bytes and decodes them as UTF-8, so it counts characters
// and not bytes.
int occurrences(const QByteArray& text, const QString& what)
{
    return occurrences(QString::fromUtf8(text), what);
}

}  // namespace

// The data table below still stores the reason as an int and casts it on both sides.
Q_DECLARE_METATYPE(PreviewCut::Reason)

class PreviewLimitsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a page, the reason it is cut, the note that must end the shown html, a text
    // that must remain and a text that must be gone. An empty note means the page comes back
    // whole.
    void cutsAtTheFirstLimitItRunsPast_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("lastShown");
        QTest::addColumn<QString>("firstHidden");

        const auto add = [](const char* name, const std::string& page, PreviewCut::Reason reason, const char* note,
                            const char* lastShown, const char* firstHidden) {
            QTest::newRow(name) << QByteArray::fromStdString(page) << static_cast<int>(reason) << QString(note)
                                << QString(lastShown) << QString(firstHidden);
        };
        using R = PreviewCut::Reason;
        add("a small page whole", rowsOf(3), R::None, "", "r2x", "");
        add("2,000 rows whole", rowsOf(2000), R::None, "", "r1999x", "");
        // 2,500 rows against a limit of 2,000 leave 500 hidden, and the note counts them.
        add("rows", rowsOf(2500), R::Rows, "500 more rows are not shown.", "r1999x", "r2000x");
        // Rows need not close. 2,100 rows plus "last" make 2,101, and 2,101 - 2,000 = 101 hidden,
        // so a row counts at its opening <TR>.
        add("rows without their ends", "<TABLE>" + repeated("<TR><TD>c", 2100) + "<TR><TD>last", R::Rows,
            "101 more rows are not shown.", "c", "last");
        // 50,000 cells reach the limit exactly, so the cut falls at the 50,001st cell, "next", and
        // the nine cells after it go too.
        add("cells", "<TABLE><TR>" + repeated("<TD>c</TD>", 50'000) + "<TD>next</TD>" + repeated("<TD>c</TD>", 9),
            R::Cells, "The rest of the page is not shown: it has more than 50,000 cells.", "c", "next");
        // Header cells count as cells, even without end tags.
        add("head cells", "<TABLE><TR>" + repeated("<TH>c", 50'000) + "<TH>next", R::Cells,
            "The rest of the page is not shown: it has more than 50,000 cells.", "c", "next");
        add("nesting", nested(25), R::Depth,
            "The rest of the page is not shown: its tables are nested more than 8 deep.", "", "innermost");
        add("line breaks", "<TABLE><TR><TD>" + repeated("a<BR>", 1'000'000) + "end", R::LineBreaks,
            "The rest of the page is not shown: it has more than 20,000 line breaks.", "a", "end");
        // 1,500 rows of over 4,000 bytes each come to about 6 MB, past the 4,194,304-byte limit.
        // The last row is therefore hidden; lastShown is left empty because the exact cut point is
        // not pinned.
        add("bytes", rowsOf(1500, std::string(4000, 'x')), R::Bytes,
            "The rest of the page is not shown: it is larger than 4 MB.", "", "r1499");
        // A single 5 MB run with no tag in it is still cut, so the byte limit does not wait for a
        // tag to end.
        add("bytes of one line", "<P>" + std::string(5u << 20, 'y') + "end", R::Bytes,
            "The rest of the page is not shown: it is larger than 4 MB.", "", "end");
        // 60,000 each of tags whose names start like TR, TH or BR would pass the row, cell and
        // line-break limits if they were counted. The whole page is about 1.5 MB, under the byte
        // limit.
        add("names that only begin like a counted tag", "<TABLE>" + repeated("<TRACK><THEAD><TBODY><BRR>", 60'000),
            R::None, "", "", "");
    }

    void cutsAtTheFirstLimitItRunsPast()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, reason);
        QFETCH(QString, note);
        QFETCH(QString, lastShown);
        QFETCH(QString, firstHidden);
        // The view is sized from the array, so every byte of the page is passed.
        const std::string_view bytes(page.constData(), static_cast<std::size_t>(page.size()));
        const PreviewHtml shown = previewHtml(bytes, kLimits);
        QCOMPARE(static_cast<int>(shown.cut), reason);
        // A page that is not cut must come back the same length, with no note added.
        if (note.isEmpty()) {
            QVERIFY(!shown.html.contains("not shown"));
            QCOMPARE(shown.html.size(), page.size());
            return;
        }
        // The note must come last, wrapped in an italic paragraph. The output stays within 4 MB
        // plus 200 bytes for the closing tags and the note.
        QVERIFY(shown.html.endsWith("<P><I>" + note.toLatin1() + "</I></P>"));
        QVERIFY(shown.html.size() <= (4 << 20) + 200);
        if (!lastShown.isEmpty())
            QVERIFY(shown.html.contains(lastShown.toLatin1()));
        // Every cut row names a non-empty first hidden text, since an empty one would be found in
        // any html.
        QVERIFY(!shown.html.contains(firstHidden.toLatin1()));
    }

    // Each limit is reached exactly, not one short. The nested page also keeps 8 closing </TABLE>
    // tags for its 8 openings.
    void showsEachLimitsWorthAndClosesWhatIsOpen()
    {
        const PreviewHtml cells = previewHtml("<TABLE><TR>" + repeated("<TD>c</TD>", 60'000), kLimits);
        QCOMPARE(occurrences(cells.html, "<TD>"), 50'000);
        const PreviewHtml deep = previewHtml(nested(25), kLimits);
        QCOMPARE(occurrences(deep.html, "<TABLE>"), 8);
        QCOMPARE(occurrences(deep.html, "</TABLE>"), 8);
        const PreviewHtml breaks = previewHtml("<P>" + repeated("a<BR>", 30'000), kLimits);
        QCOMPARE(occurrences(breaks.html, "<BR>"), 20'000);
        const PreviewHtml rows = previewHtml(rowsOf(2500), kLimits);
        QCOMPARE(rows.hiddenRows, 500LL);
        QCOMPARE(occurrences(rows.html, "<TR>"), 2000);
        // Right after the last shown row, the open table is closed and the note's paragraph
        // begins.
        QVERIFY(rows.html.contains("r1999x</TD>\r\n  </TR><!- TABVANE0 -->\r\n</TABLE><P>"));
    }

    void cutsBytesOnACharactersStart()
    {
        // Two-byte characters across the limit: the cut never halves one.
        const std::string page = "<P>" + repeated("\xC3\xA9", 3u << 20);
        // "<P>" takes 3 bytes, so the 4,194,304th byte lies 4,194,301 bytes into the pairs. That
        // count is odd, so a cut exactly at the limit would keep only the first byte of a
        // character.
        const PreviewHtml shown = previewHtml(page, kLimits);
        QCOMPARE(shown.cut, PreviewCut::Reason::Bytes);
        // A halved character would decode to U+FFFD, the replacement character.
        QVERIFY(!QString::fromUtf8(shown.html).contains(QChar::ReplacementCharacter));
    }
};

// previewHtml works on bytes alone, so no widgets and no GUI application are needed.
QTEST_GUILESS_MAIN(PreviewLimitsTest)
#include "preview_limits_test.moc"
