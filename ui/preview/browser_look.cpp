/*
 * Rewrites a page's HTML and sets up a QTextDocument so that Qt's rich text lays the page out
 * closer to a browser. browserLook runs on the HTML text first. useBrowserDefaults goes on the
 * document before its HTML is set, and applyQuirks goes on after. Once the document is laid out,
 * fillerCells finds the cells Qt added to short rows. It can tell them apart only because
 * browserLook left every page cell with an explicit vertical alignment.
 */
#include "preview/browser_look.h"

#include "style/classic_faces.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextTable>

namespace {

// Pixels for legacy sizes 1 to 7, indexed by size minus one.
constexpr int kLegacyPixels[] = {10, 13, 16, 18, 24, 32, 48};

const QRegularExpression& attributePattern()
{
    // Matches one attribute, with its name in group 1 and its value double-quoted, single-quoted
    // or bare in group 2, 3 or 4; only one of those three can capture, so joining them gives the
    // value.
    static const QRegularExpression pattern(
        QStringLiteral("([A-Za-z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    return pattern;
}

// The family a browser draws the face list `faces` in, as CSS names it.
QString familyFor(const QString& faces)
{
    for (QString face : faces.split(QLatin1Char(','))) {
        face = face.trimmed();
        if (face.isEmpty())
            continue;
        if (QFontDatabase::hasFamily(face))
            return face;
        QString standIn = standInFor(face);
        if (!standIn.isEmpty() && QFontDatabase::hasFamily(standIn))
            return standIn;
    }
    return browserDefaultFont().family();
}

// A FONT tag with its size and face as a style Qt reads as the browser does.
QString fontTag(const QString& attributes)
{
    QString kept;
    QString style;
    QRegularExpressionMatchIterator it = attributePattern().globalMatch(attributes);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).toLower();
        const QString value = match.captured(2) + match.captured(3) + match.captured(4);
        if (name == QLatin1String("size")) {
            if (const int pixels = legacyFontPixels(value); pixels > 0)
                style += QStringLiteral("font-size:%1px;").arg(pixels);
        } else if (name == QLatin1String("face")) {
            // The face list is replaced by the single family familyFor picks.
            style += QStringLiteral("font-family:'%1';").arg(familyFor(value));
        } else if (name == QLatin1String("style")) {
            // A STYLE the tag already has is kept after the derived size and face, and it is
            // escaped so that its quotes cannot end the new style attribute.
            style += value.toHtmlEscaped();
        } else {
            kept += QLatin1Char(' ') + match.captured(0);
        }
    }
    // The rebuilt tag always carries a style attribute, which is empty when SIZE, FACE and STYLE
    // are all absent or give nothing.
    return QStringLiteral("<font%1 style=\"%2\">").arg(kept, style);
}

}  // namespace

int legacyFontPixels(const QString& size)
{
    const QString value = size.trimmed();
    bool ok = false;
    int n = value.toInt(&ok);
    if (!ok)
        return 0;
    // Relative sizes count from the default 3: "+1" is 4 (18 px) and "-1" is 2 (13 px).
    if (value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-')))
        n += 3;
    // Sizes out of range are clamped rather than refused: "9" gives 48 px, and "0" or "-5" gives
    // 10 px.
    return kLegacyPixels[qBound(1, n, 7) - 1];
}

QFont browserDefaultFont()
{
    QFont font;
    // Takes the first of these serif families that is installed; when none is, Qt's own serif
    // choice is left to the style hint.
    for (const char* family : {"Times New Roman", "Liberation Serif", "DejaVu Serif"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    }
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    return font;
}

QString browserLook(const QString& html)
{
    // Only the opening tags of FONT, TD, TH and TABLE are rewritten; group 1 is the name as
    // written, and group 2 is the rest of the tag up to its '>'.
    static const QRegularExpression tag(QStringLiteral("<(font|td|th|table)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression valign(QStringLiteral("\\bvalign\\s*="), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression padding(QStringLiteral("\\bcellpadding\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + html.size() / 4);
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(html).mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString attributes = match.captured(2);
        const QString name = match.captured(1).toLower();
        // A TABLE without cellpadding gets cellpadding="1", and a TD or TH without valign gets
        // valign="middle"; a tag that already has the attribute is copied as written.
        if (name == QLatin1String("font"))
            out += fontTag(attributes);
        else if (name == QLatin1String("table"))  // a browser's cells have a pixel of padding
            out += attributes.contains(padding)
                       ? match.captured(0)
                       : QStringLiteral("<%1 cellpadding=\"1\"%2>").arg(match.captured(1), attributes);
        else if (attributes.contains(valign))
            out += match.captured(0);
        else  // a browser centres a cell's content vertically
            out += QStringLiteral("<%1 valign=\"middle\"%2>").arg(match.captured(1), attributes);
    }
    out += QStringView(html).mid(from);
    return out;
}

void useBrowserDefaults(QTextDocument& document)
{
    document.setDefaultFont(browserDefaultFont());
    document.setDocumentMargin(8);  // the body's margin
    // Words break at their ends only, as a browser breaks them: a cell is
    // as wide as its longest word.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
}

namespace {

// Holds only for HTML that went through browserLook, which gives every TD and TH a valign.
bool isFiller(const QTextTableCell& cell)
{
    // Every cell of the page has its vertical alignment spelled out; the
    // cells Qt adds to fill a short row have none.
    return !cell.format().hasProperty(QTextFormat::TextVerticalAlignment);
}

// The area a cell's blocks take, in the document.
QRectF contentOf(const QTextDocument& document, const QTextTableCell& cell)
{
    QRectF area;
    // Unites the laid-out rects of the blocks from the cell's first block to the block holding its
    // last cursor position.
    for (QTextBlock block = cell.firstCursorPosition().block();
         block.isValid() && block.position() <= cell.lastCursorPosition().position(); block = block.next())
        area |= document.documentLayout()->blockBoundingRect(block);
    return area;
}

void collectFillers(const QTextDocument& document, QTextFrame* frame, const QBrush& around, QList<FillerCell>& areas)
{
    // Each child frame takes its own background if it has one, else the one around it, so a filler
    // is given whatever lies behind its table.
    for (QTextFrame* child : frame->childFrames()) {
        const QBrush own = child->frameFormat().background();
        const QBrush background = own.style() == Qt::NoBrush ? around : own;
        collectFillers(document, child, background, areas);
        auto* table = qobject_cast<QTextTable*>(child);
        if (table == nullptr)
            continue;
        const qreal padding = table->format().cellPadding();
        const qreal border = table->format().border();
        for (int row = 0; row < table->rows(); ++row) {
            QList<QRectF> fillers;
            qreal rowTop = 0;
            qreal rowHeight = 0;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // Skips the cells a span covers from an earlier row or column, so each cell is
                // measured once, and skips the cells the page wrote.
                if (cell.row() != row || cell.column() != column || !isFiller(cell))
                    continue;
                const QRectF content = contentOf(document, cell);
                // The top of a filler's content, less the padding, is taken as the row's top.
                rowTop = content.top() - padding;  // a filler's content sits at the top
                rowHeight = qMax(rowHeight, content.height() + 2 * padding);
                fillers << content;
            }
            if (fillers.isEmpty())
                continue;
            // The row is as high as its highest cell, whose centred content
            // lies as far below the row's top as above its bottom.
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column && !isFiller(cell)) {
                    const QRectF content = contentOf(document, cell);
                    // A centred cell needs twice the gap from the row's top to its content, plus
                    // the content's height: with the row's top at 100 and content at 120 that is
                    // 20 high, the row is 60 high.
                    rowHeight = qMax(rowHeight, 2 * (content.top() - rowTop) + content.height());
                }
            }
            // Each filler's area grows by padding and border on both sides of its content, and it
            // spans the whole height of the row.
            for (const QRectF& content : std::as_const(fillers))
                areas << FillerCell{QRectF(content.left() - padding - border, rowTop - border,
                                           content.width() + 2 * (padding + border), rowHeight + 2 * border),
                                    background};
        }
    }
}

}  // namespace

QList<FillerCell> fillerCells(const QTextDocument& document)
{
    QList<FillerCell> areas;
    const QBrush page = document.rootFrame()->frameFormat().background();
    // A page with no background of its own is taken to be white behind its fillers.
    collectFillers(document, document.rootFrame(), page.style() == Qt::NoBrush ? QBrush(Qt::white) : page, areas);
    return areas;
}

void applyQuirks(QTextDocument& document)
{
    // The first paragraph of a page has no margin above it.
    QTextCursor start(&document);
    QTextBlockFormat format = start.blockFormat();
    if (format.topMargin() > 0) {
        format.setTopMargin(0);
        start.setBlockFormat(format);
    }
}
