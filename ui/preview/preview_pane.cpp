#include "preview/preview_pane.h"

#include "preview/preview_renderer.h"
#include "preview/preview_worker.h"

#include <QHideEvent>
#include <QPainter>
#include <QScrollBar>

PreviewPane::PreviewPane(QWidget* parent, std::function<PreviewRenderer*()> makeRenderer)
    : QAbstractScrollArea(parent), makeRenderer(std::move(makeRenderer))
{
    setObjectName(QStringLiteral("preview"));
    viewport()->setAutoFillBackground(false);
    if (!this->makeRenderer)
        this->makeRenderer = [] { return new PreviewRenderer; };
    watch.setSingleShot(true);
    watch.setInterval(kLayoutTimeLimit);
    connect(&watch, &QTimer::timeout, this, &PreviewPane::layoutTooLong);
    startWorker();
}

PreviewPane::~PreviewPane()
{
    // A layout under way is not waited for.
    if (layingOut != 0)
        worker->abandon();
    else
        delete worker;
}

void PreviewPane::startWorker()
{
    worker = new PreviewWorker(makeRenderer());
    renderer = worker->renderer();
    connect(renderer, &PreviewRenderer::laidOut, this, &PreviewPane::takeLayout);
    connect(renderer, &PreviewRenderer::rendered, this, &PreviewPane::takePicture);
}

void PreviewPane::showPage(std::string_view page)
{
    shown = previewHtml(page, PreviewLimits{});
    requestLayout();
}

bool PreviewPane::isSettled() const
{
    return tooSlow || (laidOut && pictureArea == visibleArea());
}

void PreviewPane::requestLayout()
{
    ++generation;
    laidOut = false;
    tooSlow = false;
    laidOutWidth = viewport()->width();
    // One layout at a time: a newer page waits for the one under way to
    // end or to run out of time, and then only the newest is laid out.
    if (layingOut == 0)
        sendLayout();
}

void PreviewPane::sendLayout()
{
    layingOut = generation;
    watch.start();
    QMetaObject::invokeMethod(renderer, [r = renderer, html = shown.html, width = laidOutWidth, g = generation] {
        r->layOut(html, width, g);
    });
}

void PreviewPane::abandonLayout()
{
    disconnect(renderer, nullptr, this, nullptr);
    worker->abandon();
    layingOut = 0;
    watch.stop();
    startWorker();
}

void PreviewPane::layoutTooLong()
{
    if (layingOut == 0)
        return;
    const bool newer = layingOut != generation;
    abandonLayout();
    if (newer) {
        sendLayout();
        return;
    }
    tooSlow = true;
    picture = QImage();
    viewport()->update();
    emit settled();
}

void PreviewPane::requestPicture()
{
    if (!laidOut)
        return;
    QMetaObject::invokeMethod(renderer, [r = renderer, area = visibleArea(), g = generation] { r->render(area, g); });
}

void PreviewPane::takeLayout(quint64 done, int height)
{
    watch.stop();
    layingOut = 0;
    if (done != generation) {
        sendLayout();  // a newer page is waiting
        return;
    }
    laidOut = true;
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    requestPicture();
}

void PreviewPane::takePicture(quint64 done, QRect area, const QImage& image)
{
    if (done != generation)
        return;
    picture = image;
    pictureArea = area;
    viewport()->update();
    if (isSettled())
        emit settled();
}

QRect PreviewPane::visibleArea() const
{
    return {0, verticalScrollBar()->value(), viewport()->width(), viewport()->height()};
}

void PreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!picture.isNull())
        painter.drawImage(QPoint(0, pictureArea.top() - verticalScrollBar()->value()), picture);
    if (tooSlow)
        painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignTop | Qt::TextWordWrap,
                         tr("This page takes too long to lay out; it is not shown."));
}

void PreviewPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != laidOutWidth && !shown.html.isEmpty())
        requestLayout();
    else
        requestPicture();
}

void PreviewPane::hideEvent(QHideEvent* event)
{
    // Nobody sees it, and the program may be on its way out: a layout under
    // way goes on alone; showing the preview again lays the page out anew.
    if (layingOut != 0 && !event->spontaneous()) {  // not when the window is minimised
        abandonLayout();
        laidOut = false;
    }
    QAbstractScrollArea::hideEvent(event);
}

void PreviewPane::scrollContentsBy(int, int)
{
    viewport()->update();
    requestPicture();
}
