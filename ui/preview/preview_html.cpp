#include "preview_html.h"

#include "page_charset.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

// Finds `what` (lowercase) in `text` ignoring case, from `from`.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   what.begin(), what.end(), [](char a, char b) { return tabvane::asciiLower(a) == b; });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// Row ends ("</TR", any case) from `from` on: found by their "/", which
// memchr finds fast; a page holds a few of those per cell.
std::size_t countRowEnds(std::string_view text, std::size_t from)
{
    std::size_t count = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin + from + 1; p + 2 < end;) {
        const auto* slash = static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(end - 2 - p)));
        if (slash == nullptr)
            break;
        if (slash[-1] == '<' && tabvane::asciiLower(slash[1]) == 't' && tabvane::asciiLower(slash[2]) == 'r')
            ++count;
        p = slash + 1;
    }
    return count;
}

}  // namespace

PreviewHtml previewHtml(std::string_view page, long long rowLimit)
{
    PreviewHtml preview;
    // Cut after the line that ends row number `rowLimit`.
    std::size_t cut = page.size();
    std::size_t at = 0;
    for (long long row = 0; row < rowLimit && at != std::string_view::npos; ++row) {
        at = findNoCase(page, "</tr", at);
        if (at != std::string_view::npos)
            ++at;
    }
    if (at != std::string_view::npos) {
        const auto lineEnd = page.find('\n', at);
        cut = lineEnd == std::string_view::npos ? page.size() : lineEnd + 1;
        preview.hiddenRows = static_cast<long long>(countRowEnds(page, cut));
    }
    const std::string_view shown = page.substr(0, cut);

    const std::string charset = tabvane::readsAsUtf8(shown) ? std::string("utf-8") : tabvane::statedCharset(page);
    QStringDecoder decoder(charset.empty() ? "windows-1252" : charset.c_str());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    preview.html = decoder.decode(QByteArrayView(shown.data(), static_cast<qsizetype>(shown.size())));
    preview.html.replace(QRegularExpression(QStringLiteral("(BGCOLOR\\s*=\\s*\"?)([0-9A-Fa-f]{6})\\b"),
                                            QRegularExpression::CaseInsensitiveOption),
                         QStringLiteral("\\1#\\2"));
    if (preview.hiddenRows > 0) {
        preview.html += QStringLiteral("</TABLE><P><I>%1</I></P>")
                            .arg(QCoreApplication::translate("PreviewPane", "%Ln more rows are not shown.", nullptr,
                                                             static_cast<int>(std::min<long long>(preview.hiddenRows, INT32_MAX))));
    }
    return preview;
}
