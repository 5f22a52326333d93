/*
 * Writes a byte string to a path, turning each failure into the program's create or write
 * exception. An existing target that is not a regular file, such as a device or pipe, is written
 * in place; any other path goes through QSaveFile, which writes a temporary file and replaces the
 * target only on commit.
 */
#include "save_file.h"

#include "errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void cannotCreate(const QString& path)
{
    throw tabvane::EFCreateError(tabvane::cannotCreateMessage(path.toStdString()));
}

[[noreturn]] void writeFailed()
{
    throw tabvane::EWriteError(tabvane::kWriteErrorMessage);
}

qint64 sizeOf(std::string_view bytes)
{
    return static_cast<qint64>(bytes.size());
}

// A device or a pipe has nothing to replace: write into it.
void writeInPlace(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotCreate(path);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(path);
    if (file.write(bytes.data(), sizeOf(bytes)) != sizeOf(bytes)) {
        // Cancelling keeps the target untouched: the partial file is never put in its place.
        file.cancelWriting();
        writeFailed();
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            writeFailed();
        cannotCreate(path);
    }
}
