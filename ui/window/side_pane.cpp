#include "side_pane.h"

#include <QScreen>
#include <QSplitter>
#include <QWidget>

void showBeside(QSplitter& splitter, QWidget& side, bool on, int& grown)
{
    QWidget* window = splitter.window();
    const int mainWidth = splitter.widget(0)->width();
    if (on && !side.isVisible()) {
        grown = 0;
        if (!window->isMaximized() && !window->isFullScreen() && window->screen() != nullptr) {
            const QRect area = window->screen()->availableGeometry();
            grown = qBound(0, area.width() - window->frameGeometry().width(), mainWidth + splitter.handleWidth());
        }
        side.show();
        splitter.setSizes({mainWidth, qMax(1, grown - splitter.handleWidth())});
        if (grown > 0) {
            window->resize(window->width() + grown, window->height());
            const int over = window->frameGeometry().right() - window->screen()->availableGeometry().right();
            if (over > 0)
                window->move(qMax(window->screen()->availableGeometry().left(), window->x() - over), window->y());
        }
    } else if (!on && side.isVisible()) {
        side.hide();
        if (grown > 0 && !window->isMaximized() && !window->isFullScreen())
            window->resize(window->width() - grown, window->height());
        grown = 0;
    }
}
