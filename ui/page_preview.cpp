/*
 * Shows a rendered page in a scroll area while a renderer on a low-priority thread does the work.
 * Each showPage or width change raises a generation and asks for a layout. The layout result sets
 * the scroll range and asks for a picture of the visible area. Results carrying an older
 * generation are dropped. The view is settled once the laid-out picture covers exactly the visible
 * area.
 */
#include "page_preview.h"

#include "preview_renderer.h"

#include <QPainter>
#include <QScrollBar>

PagePreview::PagePreview(QWidget* parent) : QAbstractScrollArea(parent), renderer(new PreviewRenderer)
{
    setObjectName(QStringLiteral("preview"));
    viewport()->setAutoFillBackground(false);
    renderer->moveToThread(&thread);
    // The renderer is deleted in its own thread once that thread finishes.
    connect(&thread, &QThread::finished, renderer, &QObject::deleteLater);
    connect(renderer, &PreviewRenderer::laidOut, this, &PagePreview::takeLayout);
    connect(renderer, &PreviewRenderer::rendered, this, &PagePreview::takePicture);
    // Below the window's own thread, which must answer the keys first.
    thread.start(QThread::LowPriority);
}

PagePreview::~PagePreview()
{
    thread.quit();
    // Quit and waited for, so the thread has stopped before it is destroyed.
    thread.wait();
}

void PagePreview::showPage(std::string_view page)
{
    shown = previewPage(page, kRowLimit);
    requestLayout();
}

bool PagePreview::isSettled() const
{
    return laidOut && pictureArea == visibleArea();
}

void PagePreview::requestLayout()
{
    ++generation;
    laidOut = false;
    laidOutWidth = viewport()->width();
    // The lambda holds copies of the HTML, the width and the generation, so later changes here do
    // not reach the work queued on the renderer's thread.
    QMetaObject::invokeMethod(renderer, [r = renderer, html = shown.html, width = laidOutWidth, g = generation] {
        r->layOut(html, width, g);
    });
}

void PagePreview::requestPicture()
{
    // Before the first layout arrives there is nothing to draw.
    if (!laidOut)
        return;
    QMetaObject::invokeMethod(renderer,
                              [r = renderer, area = visibleArea(), g = generation] { r->render(area, g); });
}

void PagePreview::takeLayout(quint64 done, int height)
{
    if (done != generation)
        return;  // a newer page is on its way
    laidOut = true;
    // A page 1000 pixels high in a 300-pixel viewport gives a range of 0 to 700; a page shorter
    // than the viewport gives 0.
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    requestPicture();
}

void PagePreview::takePicture(quint64 done, QRect area, const QImage& image)
{
    if (done != generation)
        return;
    picture = image;
    pictureArea = area;
    viewport()->update();
    if (isSettled())
        emit settled();
}

QRect PagePreview::visibleArea() const
{
    return {0, verticalScrollBar()->value(), viewport()->width(), viewport()->height()};
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!picture.isNull())
        painter.drawImage(QPoint(0, pictureArea.top() - verticalScrollBar()->value()), picture);
}

void PagePreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a width change needs a new layout; a height change, or an empty page, asks only for a
    // picture.
    if (viewport()->width() != laidOutWidth && !shown.html.isEmpty())
        requestLayout();
    else
        requestPicture();
}

void PagePreview::scrollContentsBy(int, int)
{
    // Repainted at once with the old picture shifted, then a new picture is asked for.
    viewport()->update();
    requestPicture();
}
