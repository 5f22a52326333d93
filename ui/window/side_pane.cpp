/*
 * Makes room for a splitter's second pane by widening the top-level window rather than shrinking
 * the first pane. On showing, it measures the free width left on the window's screen, widens the
 * window by that amount and splits the splitter so the first pane keeps its old width. On hiding,
 * it takes the recorded width back.
 */
#include "window/side_pane.h"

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
            // The growth is capped at the first pane's width plus the handle, so the side pane is
            // never wider than the first. Example: free width 1920 - 1200 = 720, main 800, handle
            // 5, so grown = 720 and the side gets 715.
            grown = qBound(0, area.width() - window->frameGeometry().width(), mainWidth + splitter.handleWidth());
        }
        side.show();
        int mainShare = mainWidth;
        int sideShare = grown - splitter.handleWidth();
        if (sideShare < mainWidth / 4) {
            // Too little room beside the window (a maximised one, a full
            // screen): the two share what there is, half each.
            const int room = mainWidth + qMax(0, sideShare);
            // Example: maximised with main 800 gives grown 0, so sideShare is -5 and room is 800,
            // split 400/400.
            mainShare = room / 2;
            sideShare = room - mainShare;
        }
        splitter.setSizes({mainShare, sideShare});
        if (grown > 0) {
            window->resize(window->width() + grown, window->height());
            // After growing, the frame may pass the screen's right edge; the window shifts left by
            // the overshoot, but not past the screen's left edge.
            const int over = window->frameGeometry().right() - window->screen()->availableGeometry().right();
            if (over > 0)
                window->move(qMax(window->screen()->availableGeometry().left(), window->x() - over), window->y());
        }
    } else if (!on && side.isVisible()) {
        side.hide();
        // If the window was maximised after growing, no width is given back, but grown is still
        // cleared.
        if (grown > 0 && !window->isMaximized() && !window->isFullScreen())
            window->resize(window->width() - grown, window->height());
        grown = 0;
    }
}
