#include "window/save_file.h"

#include "base/errors.h"
#include "io/durable.h"
#include "io/open_in_place.h"
#include "io/output_target.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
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

// Writes into `fd`, which the file closes; `path` is for messages.
void writeInto(int fd, const QString& path, std::string_view bytes)
{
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

// A device or a pipe has nothing to replace: write into it. A FIFO that
// nobody reads fails at once instead of freezing the window.
void writeInPlace(const QString& target, const QString& path, std::string_view bytes)
{
    writeInto(tabvane::io::openInPlace(QFile::encodeName(target).constData()), path, bytes);
}

}  // namespace

void saveBytes(const QString& path, std::string_view bytes)
{
    // Links are followed here, as the converter follows them; QSaveFile
    // gets a name that is no link.
    const tabvane::io::OutputTarget resolved =
        tabvane::io::resolveOutput(QFile::encodeName(path).toStdString(), path.toStdString());
    if (resolved.descriptor) {
        // One of the program's own descriptors: written through it.
        writeInto(::fcntl(*resolved.descriptor, F_DUPFD_CLOEXEC, 0), path, bytes);
        return;
    }
    const QString name = QFile::decodeName(resolved.path.c_str());
    const QFileInfo target(name);
    if (target.isDir())
        cannotCreate(path);
    if (target.exists() && !target.isFile()) {
        writeInPlace(name, path, bytes);
        return;
    }
    // An old file is replaced: QSaveFile puts the new data on the disk before
    // its rename; the folder's entry follows after it (durable.h).
    const bool replacing = target.exists();
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(path);
    // The replaced file's permission bits carry over, read-only ones too
    // (which only root may write over); set-user-id and set-group-id never do.
    struct stat replaced {};
    if (::stat(QFile::encodeName(name).constData(), &replaced) == 0 &&
        ::fchmod(file.handle(), replaced.st_mode & 0777) != 0) {
        file.cancelWriting();
        cannotCreate(path);
    }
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
