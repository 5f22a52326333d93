#include "save_file.h"

#include "errors.h"

#include <QFileInfo>
#include <QSaveFile>

void saveBytes(const QString& path, std::string_view bytes)
{
    const std::string shownPath = path.toStdString();
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        throw tabvane::EFCreateError(tabvane::cannotCreateMessage(shownPath));
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        throw tabvane::EWriteError(tabvane::kWriteErrorMessage);
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw tabvane::EWriteError(tabvane::kWriteErrorMessage);
        throw tabvane::EFCreateError(tabvane::cannotCreateMessage(shownPath));
    }
}
