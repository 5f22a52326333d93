// Prints what each screenshot named on the command line shows (its lines of
// text, their runs and the borders crossed), measured as the preview test
// measures the preview; bench/browser_figures.sh gives it the browser's
// screenshots, whose figures the test stores.
#include "page_figures.h"

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_figures PICTURE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QImage picture(QString::fromLocal8Bit(argv[i]));
        if (picture.isNull()) {
            std::fprintf(stderr, "screenshot_figures: cannot read %s\n", argv[i]);
            status = 1;
            continue;
        }
        const QList<TextLine> lines = page_figures::textLines(picture);
        std::printf("%s:\n%s", argv[i], qPrintable(page_figures::describe(lines)));
    }
    return status;
}
