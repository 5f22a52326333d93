#include "qt_dialogs.h"
#include "tabout.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabvane"));

    QtDialogs dialogs;
    TForm1 Form1(dialogs);
    TAbout About(&Form1);
    Form1.setAbout(&About);

    Form1.show();
    return QApplication::exec();
}
