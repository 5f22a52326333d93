#include "qt_dialogs.h"
#include "about_dialog.h"
#include "main_window.h"
#include "remembered_state.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: tabvane [FILE]\n"
    "Turn a delimited table into an HTML page, in a window.\n"
    "FILE is opened at start, as File > Open would open it.\n"
    "\n"
    "  -h, --help     show this help\n"
    "      --version  show the version\n";

// --help and --version answer on the terminal before any window (or
// display) is needed.
int answeredOnTerminal(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tabvane %s\n", TABVANE_VERSION);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const int status = answeredOnTerminal(argc, argv); status >= 0)
        return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabvane"));
    QApplication::setApplicationVersion(QStringLiteral(TABVANE_VERSION));
    // The desktop entry this window belongs to, for its icon in menus and docks.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabvane"));

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The table to open"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "tabvane: only one FILE is taken\n%s", kUsage);
        return 2;
    }

    QtDialogs dialogs;
    MainWindow window(dialogs);
    AboutDialog about(&window);
    window.setAbout(&about);
    window.useSettings(userSettings());

    window.show();
    if (!files.isEmpty()) {
        // Once the window is up, so that a failure shows over it.
        // The dialog gives full paths, and so does the command line.
        const QString file = QFileInfo(files.constFirst()).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, file] { window.openFromOutside(file); });
    }
    return QApplication::exec();
}
