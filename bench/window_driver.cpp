// Runs the real main window without a person: opens a table, creates the
// HTML, saves it and takes screenshots, answering the dialogs itself.
// Used by the window benchmark and for screenshots.
//
//   window_driver [--open FILE] [--fruit-look] [--create] [--save FILE]
//                 [--screenshot PNG] [--about PNG] [--plain-text-pane]
#include "column_panel.h"
#include "html_writer.h"
#include "output_pane.h"
#include "scripted_dialogs.h"
#include "tabout.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void step(const char* name, QElapsedTimer& timer)
{
    std::fprintf(stderr, "%-14s %7.3f s\n", name, timer.restart() / 1000.0);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabvane"));
    ScriptedDialogs dialogs;
    TForm1 form(dialogs);
    TAbout about(&form);
    form.setAbout(&about);
    form.show();
    settle();

    QElapsedTimer timer;
    timer.start();
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (arg == "--open") {
            dialogs.answerFile(value);
            form.Open1->trigger();
            step("open", timer);
            ++i;
        } else if (arg == "--fruit-look") {
            form.cattribs->bold->click();
            form.cattribs->currcol->setValue(2);
            form.cattribs->hoger->click();
            form.cattribs->italic->click();
            form.bcol->setText(QStringLiteral("FFFFCC"));
            form.border->click();
        } else if (arg == "--create") {
            form.Button1->click();
            settle();
            step("create html", timer);
        } else if (arg == "--plain-text-pane") {
            // For comparison: the same document in a QPlainTextEdit.
            const std::string document =
                form.conversion.documentText(tabvane::PageSettings{form.infil.toStdString()});
            QPlainTextEdit pane;
            pane.setPlainText(QString::fromUtf8(document.data(), static_cast<qsizetype>(document.size())));
            pane.show();
            settle();
            step("plain pane", timer);
        } else if (arg == "--save") {
            dialogs.answerFile(value);
            form.Save1->trigger();
            step("save", timer);
            ++i;
        } else if (arg == "--screenshot") {
            settle();
            form.grab().save(value);
            ++i;
        } else if (arg == "--about") {
            form.AboutTabvane1->trigger();
            settle();
            about.grab().save(value);
            about.ok->click();
            ++i;
        }
    }
    for (const ScriptedDialogs::ShownError& error : dialogs.errors)
        std::fprintf(stderr, "error box: %s\n", qPrintable(error.text));
    return dialogs.errors.empty() ? 0 : 1;
}
