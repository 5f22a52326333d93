#include "preview_pane.h"

#include "preview_renderer.h"

#include <QPainter>
#include <QScrollBar>

PreviewPane::PreviewPane(QWidget* parent) : QAbstractScrollArea(parent), renderer(new PreviewRenderer)
{
    setObjectName(QStringLiteral("preview"));
    viewport()->setAutoFillBackground(false);
    renderer->moveToThread(&thread);
    connect(&thread, &QThread::finished, renderer, &QObject::deleteLater);
    connect(renderer, &PreviewRenderer::laidOut, this, &PreviewPane::takeLayout);
    connect(renderer, &PreviewRenderer::rendered, this, &PreviewPane::takePicture);
    // Below the window's own thread, which must answer the keys first.
    thread.start(QThread::LowPriority);
}

PreviewPane::~PreviewPane()
{
    thread.quit();
    thread.wait();
}

void PreviewPane::showPage(std::string_view page)
{
    shown = previewHtml(page, kRowLimit);
    requestLayout();
}

bool PreviewPane::isSettled() const
{
    return laidOut && pictureArea == visibleArea();
}

void PreviewPane::requestLayout()
{
    ++generation;
    laidOut = false;
    laidOutWidth = viewport()->width();
    QMetaObject::invokeMethod(renderer, [r = renderer, html = shown.html, width = laidOutWidth, g = generation] {
        r->layOut(html, width, g);
    });
}

void PreviewPane::requestPicture()
{
    if (!laidOut)
        return;
    QMetaObject::invokeMethod(renderer,
                              [r = renderer, area = visibleArea(), g = generation] { r->render(area, g); });
}

void PreviewPane::takeLayout(quint64 done, int height)
{
    if (done != generation)
        return;  // a newer page is on its way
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
}

void PreviewPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != laidOutWidth && !shown.html.isEmpty())
        requestLayout();
    else
        requestPicture();
}

void PreviewPane::scrollContentsBy(int, int)
{
    viewport()->update();
    requestPicture();
}
