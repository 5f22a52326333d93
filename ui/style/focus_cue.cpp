/*
 * Installs an event filter, owned by the watched widget, that repaints on focus changes and paints
 * a two-pixel highlight frame after the widget's own painting.
 */
#include "style/focus_cue.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

class FocusCue : public QObject {
public:
    explicit FocusCue(QWidget* widget) : QObject(widget), widget(widget) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            widget->update();
            return false;
        case QEvent::Paint: {
            // The widget paints itself first, then the frame goes over it.
            static_cast<QObject*>(widget)->event(event);
            if (widget->hasFocus()) {
                QPainter painter(widget);
                painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 2));
                painter.setBrush(Qt::NoBrush);
                // Inset by one pixel so the two-pixel pen, centred on the edge, stays inside the
                // widget.
                painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* widget;
};

}  // namespace

void showFocusCue(QWidget* widget)
{
    widget->installEventFilter(new FocusCue(widget));
}
