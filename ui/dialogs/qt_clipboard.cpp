/*
 * Forwards both calls to the application's clipboard; setContents hands the data over to it
 * through release().
 */
#include "dialogs/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

const QMimeData* QtClipboard::contents() const
{
    return QGuiApplication::clipboard()->mimeData();
}

void QtClipboard::setContents(std::unique_ptr<QMimeData> data)
{
    QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard owns it
}
