#include "save_file.h"

#include "durable.h"
#include "errors.h"
#include "open_in_place.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

[[noreturn]] void cannotCreate(const QString& path)
{
    throw tabvane::CreateError(tabvane::cannotCreateMessage(path.toStdString()));
}

[[noreturn]] void writeFailed()
{
    throw tabvane::WriteError();
}

qint64 sizeOf(std::string_view bytes)
{
    return static_cast<qint64>(bytes.size());
}

// A device or a pipe has nothing to replace: write into it. A FIFO that
// nobody reads fails at once instead of freezing the window.
void writeInPlace(const QString& path, std::string_view bytes)
{
    const int fd = tabvane::io::openInPlace(QFile::encodeName(path).constData());
    if (fd < 0)
        cannotCreate(path);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotCreate(path);
    }
    if (file.write(bytes.data(), sizeOf(bytes)) != sizeOf(bytes))
        writeFailed();
}

}  // namespace

void saveBytes(const QString& path, std::string_view bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        cannotCreate(path);
    if (target.exists() && !target.isFile()) {
        writeInPlace(path, bytes);
        return;
    }
    // An old file is replaced: QSaveFile puts the new data on the disk before
    // its rename; the folder's entry follows after it (durable.h).
    const bool replacing = target.exists();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(path);
    // A small document can still sit in the write buffer here; flush it and
    // look at the result before the commit puts the file in place.
    if (file.write(bytes.data(), sizeOf(bytes)) != sizeOf(bytes) || !file.flush()) {
        file.cancelWriting();
        writeFailed();
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            writeFailed();
        cannotCreate(path);
    }
    if (replacing)
        tabvane::io::syncFolder(QFile::encodeName(QFileInfo(target.canonicalFilePath()).absolutePath()).toStdString());
}
