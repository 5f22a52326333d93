#include "base/errors.h"
#include "dialogs/about_dialog.h"
#include "dialogs/qt_dialogs.h"
#include "project/version.h"
#include "text/quoted_value.h"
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
#include <string_view>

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
    std::fprintf(stderr, "tabvane: standard output: %s\n",
                 reason != 0 ? std::strerror(reason) : "the write was cut short");
    return 1;
}

// A bad command line: what is wrong in one line, and where to look (exit 2,
// as the converter's).
int refused(const std::string& what)
{
    std::fprintf(stderr, "tabvane: %s\nTry 'tabvane --help'.\n", what.c_str());
    return 2;
}

// The command line read before any window (or display) is needed: the
// status of an answer (--help, --version) or of a refusal, or -1 to go on.
// Qt's own options (one dash, a word: -platform, -style) are Qt's to read.
int answeredOnTerminal(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h")
            return answered(kUsage);
        if (arg == "--version")
            return answered((std::string("tabvane ") + tabvane::kVersion + "\n").c_str());
        if (arg.starts_with("--") || (arg.size() == 2 && arg[0] == '-'))
            return refused("unknown option '" + tabvane::visibleText(arg.substr(0, arg.find('='))) + "'");
    }
    return -1;
}

// Without a display Qt would abort (exit 134, with a hint to reinstall):
// a window started from a console without one says so instead. A platform
// chosen on purpose (offscreen, say) is Qt's to try.
bool displayMissing(int argc, char* argv[])
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const std::string_view platform = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland"))
        return false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform")
            return false;
    }
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const int status = answeredOnTerminal(argc, argv); status >= 0)
        return status;
    if (displayMissing(argc, argv)) {
        std::fputs("tabvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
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
            return refused(parser.errorText().toStdString());
        const QString& name = unknown.constFirst();
        return refused(QStringLiteral("unknown option '%1%2'")
                           .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name)
                           .toStdString());
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refused("only one FILE is taken");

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
