/*
 * Builds what the preview hands the engine: the page's bytes up to where previewCut stops and,
 * when it stops early, closing TABLE tags and an italic translated note on what was left out.
 */
#include "preview/preview_html.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

QString tr(const char* text, long long n = -1)
{
    // Qt's translate takes an int count for %Ln, so larger counts are clamped; -1 means the text
    // has no plural.
    return QCoreApplication::translate("PreviewPane", text, nullptr,
                                       static_cast<int>(std::min<long long>(n, INT32_MAX)));
}

// The line under a page that is not shown whole.
QString cutNote(const PreviewCut& cut, const PreviewLimits& limits)
{
    switch (cut.reason) {
    case PreviewCut::Reason::Rows:
        return tr("%Ln more rows are not shown.", cut.hiddenRows);
    case PreviewCut::Reason::Cells:
        return tr("The rest of the page is not shown: it has more than %1 cells.")
            .arg(QLocale().toString(limits.cells));
    case PreviewCut::Reason::Depth:
        return tr("The rest of the page is not shown: its tables are nested more than %1 deep.").arg(limits.depth);
    case PreviewCut::Reason::LineBreaks:
        return tr("The rest of the page is not shown: it has more than %1 line breaks.")
            .arg(QLocale().toString(limits.lineBreaks));
    case PreviewCut::Reason::Bytes:
        return tr("The rest of the page is not shown: it is larger than %1 MB.")
            .arg(QLocale().toString(static_cast<qulonglong>(limits.bytes >> 20)));
    case PreviewCut::Reason::None:
        break;
    }
    return {};
}

// Any character of a translated note as a character reference.
QByteArray asciiHtml(const QString& text)
{
    QByteArray bytes;
    for (const char32_t ch : text.toUcs4()) {
        // The characters '<' and '&' are escaped along with everything past ASCII, so a
        // translation cannot open a tag; for example, "é" becomes "&#233;".
        if (ch < 0x80 && ch != '<' && ch != '&')
            bytes += static_cast<char>(ch);
        else
            bytes += "&#" + QByteArray::number(static_cast<quint32>(ch)) + ';';
    }
    return bytes;
}

}  // namespace

PreviewHtml previewHtml(std::string_view page, const PreviewLimits& limits)
{
    PreviewHtml preview;
    const PreviewCut cut = previewCut(page, limits);
    preview.hiddenRows = cut.hiddenRows;
    preview.cut = cut.reason;
    const std::string_view shown = page.substr(0, cut.at);
    preview.html = QByteArray(shown.data(), static_cast<qsizetype>(shown.size()));
    // A page shown whole is passed through with no closing tags and no note.
    if (cut.reason == PreviewCut::Reason::None)
        return preview;
    // At least one TABLE end tag is written: one for each table open at the cut.
    for (int table = 0; table < std::max(1, cut.openTables); ++table)
        preview.html += "</TABLE>";
    preview.html += "<P><I>" + asciiHtml(cutNote(cut, limits)) + "</I></P>";
    return preview;
}
