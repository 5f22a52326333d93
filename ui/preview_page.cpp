/*
 * Turns a page's raw bytes into the HTML the preview shows. previewCut decides how much is kept.
 * The kept bytes are decoded by the charset the page states; with none stated they are read as
 * UTF-8 when valid, else as windows-1252. Bare six-digit background colours get their '#', and a
 * cut page has its open tables closed and a translated note added below them.
 */
#include "preview_page.h"

#include "text_decoding.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

// Lowers ASCII letters only, so bytes of other encodings pass through unchanged whatever the
// locale.
char lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Finds `what` (lowercase) in `text` ignoring case, from `from`.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    // Only the text side is lowered, so `what` must already be lowercase; a `from` past the end is
    // clamped and gives npos.
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   what.begin(), what.end(), [](char a, char b) { return lower(a) == b; });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

QString tr(const char* text, long long n = -1)
{
    // The count picks the plural form for %Ln; -1 means none, and counts beyond int range are
    // clamped.
    return QCoreApplication::translate("PagePreview", text, nullptr, static_cast<int>(std::min<long long>(n, INT32_MAX)));
}

// The line under a page that is not shown whole.
QString cutNote(const PreviewCut& cut, const PreviewLimits& limits)
{
    switch (cut.reason) {
    case PreviewCut::Reason::Rows:
        return tr("%Ln more rows are not shown.", cut.hiddenRows);
    case PreviewCut::Reason::Cells:
        return tr("The rest of the page is not shown: it has more than %1 cells.").arg(QLocale().toString(limits.cells));
    case PreviewCut::Reason::Depth:
        return tr("The rest of the page is not shown: its tables are nested more than %1 deep.").arg(limits.depth);
    case PreviewCut::Reason::LineBreaks:
        return tr("The rest of the page is not shown: it has more than %1 line breaks.")
            .arg(QLocale().toString(limits.lineBreaks));
    case PreviewCut::Reason::Bytes:
        // The limit is shown in whole MiB rounded down: 5,767,168 bytes shows as 5.
        return tr("The rest of the page is not shown: it is larger than %1 MB.")
            .arg(QLocale().toString(static_cast<qulonglong>(limits.bytes >> 20)));
    case PreviewCut::Reason::None:
        break;
    }
    return {};
}

}  // namespace

std::string statedCharset(std::string_view page)
{
    const std::string_view head = page.substr(0, 4096);
    // Only the first 4096 bytes are searched; the name runs to the first character that is not a
    // letter, digit or one of -_.: so charset=ISO-8859-1" gives "iso-8859-1".
    const auto at = findNoCase(head, "charset=", 0);
    if (at == std::string_view::npos)
        return {};
    std::string name;
    for (std::size_t i = at + 8; i < head.size(); ++i) {
        const char ch = head[i];
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.' || ch == ':'))
            break;
        name += lower(ch);
    }
    return name;
}

bool readsAsUtf8(std::string_view page)
{
    const std::string charset = statedCharset(page);
    // A stated charset wins even over valid UTF-8: a page that says windows-1252 gives false.
    if (!charset.empty())
        return charset == "utf-8" || charset == "utf8";
    return tabvane::isValidUtf8(page);
}

PreviewPage previewPage(std::string_view page, long long rowLimit)
{
    PreviewLimits limits;
    limits.rows = rowLimit;
    return previewPage(page, limits);
}

PreviewPage previewPage(std::string_view page, const PreviewLimits& limits)
{
    PreviewPage preview;
    const PreviewCut cut = previewCut(page, limits);
    preview.hiddenRows = cut.hiddenRows;
    preview.cut = cut.reason;
    const std::string_view shown = page.substr(0, cut.at);

    const std::string charset = readsAsUtf8(shown) ? std::string("utf-8") : statedCharset(page);
    QStringDecoder decoder(charset.empty() ? "windows-1252" : charset.c_str());
    // A charset name Qt does not know leaves the decoder invalid; Latin-1 then reads each byte as
    // one character.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    preview.html = decoder.decode(QByteArrayView(shown.data(), static_cast<qsizetype>(shown.size())));
    // BGCOLOR=ffcc00 or bgcolor="ffcc00" gains a '#' before the digits; a colour that already has
    // one, or a run of seven hex digits, does not match.
    preview.html.replace(QRegularExpression(QStringLiteral("(BGCOLOR\\s*=\\s*\"?)([0-9A-Fa-f]{6})\\b"),
                                            QRegularExpression::CaseInsensitiveOption),
                         QStringLiteral("\\1#\\2"));
    if (cut.reason == PreviewCut::Reason::None)
        return preview;
    // At least one </TABLE> is added even when no table is counted open, and the note follows in
    // its own italic paragraph.
    for (int table = 0; table < std::max(1, cut.openTables); ++table)
        preview.html += QStringLiteral("</TABLE>");
    preview.html += QStringLiteral("<P><I>%1</I></P>").arg(cutNote(cut, limits));
    return preview;
}
