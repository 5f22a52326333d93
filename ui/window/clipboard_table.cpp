/*
 * Turns what the clipboard offers into table bytes and a dialect. text/csv wins and is read as
 * comma CSV; otherwise the clipboard's text is taken with the TAB-quoted dialect. Empty bytes, or
 * bytes that are not UTF-8, end in an OpenError with a translated message.
 */
#include "window/clipboard_table.h"

#include "base/errors.h"
#include "text/text_decoding.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

std::string message(const char* text)
{
    return QCoreApplication::translate("ClipboardTable", text).toStdString();
}

}  // namespace

ClipboardTable clipboardTable(const QMimeData* data)
{
    // Starts as the TAB-quoted dialect with no bytes, so a null or textless clipboard falls
    // through to the empty check below.
    ClipboardTable table{{}, tabvane::kTabQuoted};
    if (data != nullptr && data->hasFormat(QStringLiteral("text/csv"))) {
        table = {data->data(QStringLiteral("text/csv")), tabvane::kCommaCsv};
    } else if (data != nullptr && data->hasText()) {
        // The bytes as they came, so that text that is not UTF-8 is found out.
        table.bytes = data->hasFormat(QStringLiteral("text/plain")) ? data->data(QStringLiteral("text/plain"))
                                                                    : data->text().toUtf8();
    }
    if (table.bytes.isEmpty())
        throw tabvane::OpenError(message("The clipboard holds no table"));
    if (!tabvane::isValidUtf8(std::string_view(table.bytes.constData(), static_cast<std::size_t>(table.bytes.size()))))
        throw tabvane::OpenError(message("The clipboard's text is not UTF-8"));
    return table;
}
