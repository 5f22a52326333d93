/*
 * Puts the page on the clipboard as HTML and plain text, each decoded on its own: valid UTF-8 as
 * UTF-8, otherwise by the given code page, or as Latin-1 when Qt does not know that name.
 */
#include "window/clipboard_page.h"

#include "text/text_decoding.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

QString decoded(std::string_view bytes, const std::string& codePage)
{
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (tabvane::isValidUtf8(bytes))
        return QString::fromUtf8(raw);
    QStringDecoder decoder(codePage.c_str());
    return decoder.isValid() ? decoder.decode(raw) : QString::fromLatin1(raw);
}

}  // namespace

std::unique_ptr<QMimeData> pageForClipboard(std::string_view html, std::string_view tabText,
                                            const std::string& codePage)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(decoded(html, codePage));
    data->setText(decoded(tabText, codePage));
    return data;
}
