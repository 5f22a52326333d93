// Writes the program's icon into a hicolor tree under the folder given:
// PNG files at the usual sizes and the scalable SVG, all from the picture
// the window shows.
#include "style/program_icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintProgramPicture(painter, size, size);
        painter.end();
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/tabvane.png")))
            return 1;
    }
    const QString scalable = root + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QStringLiteral("/tabvane.svg"));
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly))
        return 1;
    svg.write(programPictureSvg(256, 256).toUtf8());
    return svg.error() == QFile::NoError ? 0 : 1;
}
