#include "base/errors.h"
#include "dialogs/about_dialog.h"
#include "dialogs/qt_dialogs.h"
#include "project/version.h"
#include "window/main_window.h"
#include "window/remembered_state.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kUsage = "Usage: tabvane [FILE]\n"
                               "Turn a delimited table into an HTML page, in a window.\n"
                               "FILE is opened at start, as File > Open would open it.\n"
                               "\n"
                               "  -h, --help     show this help\n"
                               "      --version  show the version\n";

// Prints an answer on the terminal: 0, or 1 when it could not be written.
int answered(const char* text)
{
    errno = 0;
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int reason = errno;
    std::fprintf(stderr, "tabvane: cannot write standard output%s%s\n", reason != 0 ? ": " : "",
                 reason != 0 ? std::strerror(reason) : "");
    return 1;
}

// --help and --version answer on the terminal before any window (or
// display) is needed.
int answeredOnTerminal(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return answered(kUsage);
        if (std::strcmp(argv[i], "--version") == 0)
            return answered((std::string("tabvane ") + tabvane::kVersion + "\n").c_str());
    }
    return -1;
}

// A bad command line: what is wrong in one line, and where to look (exit 2,
// as the converter's).
int refused(const QString& what)
{
    std::fprintf(stderr, "tabvane: %s\nTry 'tabvane --help'.\n", what.toLocal8Bit().constData());
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const int status = answeredOnTerminal(argc, argv); status >= 0)
        return status;
    // The preview's browser engine draws with the window's contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabvane"));
    QApplication::setApplicationVersion(QLatin1String(tabvane::kVersion));
    // The desktop entry this window belongs to, for its icon in menus and docks.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabvane"));

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The table to open"));
    if (!parser.parse(QApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return refused(parser.errorText());
        const QString& name = unknown.constFirst();
        return refused(QStringLiteral("unknown option '%1%2'")
                           .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refused(QStringLiteral("only one FILE is taken"));

    QtDialogs dialogs;
    MainWindow window(dialogs);
    AboutDialog about(&window);
    window.setAbout(&about);
    try {
        window.useSettings(userSettings());
    } catch (const tabvane::Error& error) {
        std::fprintf(stderr, "tabvane: %s; nothing is remembered this time\n", error.what());
    }

    window.show();
    if (!files.isEmpty()) {
        // Once the window is up, so that a failure shows over it.
        // The dialog gives full paths, and so does the command line.
        const QString file = QFileInfo(files.constFirst()).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, file] { window.openFromOutside(file); });
    }
    return QApplication::exec();
}
