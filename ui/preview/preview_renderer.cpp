#include "preview/preview_renderer.h"

#include "preview/browser_look.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace {

// A document that takes nothing from outside: no image, style sheet or
// other resource is read from disk or network, whatever the page names.
// Every resource is answered with an empty one of its kind: for a missing
// image Qt would read the file itself.
class SealedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override
    {
        if (type == QTextDocument::ImageResource) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QString();
    }
};

}  // namespace

PreviewRenderer::PreviewRenderer() = default;
PreviewRenderer::~PreviewRenderer() = default;

void PreviewRenderer::layOut(const QString& html, int width, quint64 generation)
{
    document = std::make_unique<SealedDocument>();
    useBrowserDefaults(*document);
    document->setHtml(browserLook(html));
    applyQuirks(*document);
    document->setTextWidth(width);
    current = generation;
    emit laidOut(generation, static_cast<int>(document->size().height()));
}

void PreviewRenderer::render(QRect area, quint64 generation)
{
    if (!document || generation != current || area.isEmpty())
        return;
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(-area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, context);
    for (const FillerCell& filler : fillerCells(*document))
        painter.fillRect(filler.area, filler.background);
    painter.end();
    emit rendered(generation, area, picture);
}
