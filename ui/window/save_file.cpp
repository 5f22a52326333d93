#include "window/save_file.h"

#include "io/atomic_file.h"
#include "io/fd_sink.h"

#include <QFile>

void saveBytes(const QString& path, std::string_view bytes)
{
    // The converter's way of replacing a file, links, devices, permissions
    // and syncs included, so that both front ends save alike.
    tabvane::io::AtomicFile file(QFile::encodeName(path).toStdString());
    tabvane::io::FdSink sink(file.fd(), file.syncsOnCommit());
    sink.append(bytes);
    sink.finish();
    file.commit();
}
