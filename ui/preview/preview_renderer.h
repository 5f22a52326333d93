#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <memory>

class QTextDocument;

// Lays out and draws a page with Qt's rich text, in a thread of its own:
// a table of a few thousand rows takes seconds to lay out, which the window
// must not wait for. Fonts are used only in that thread, so the document
// never leaves it; the window gets pictures of the part it shows.
class PreviewRenderer : public QObject {
    Q_OBJECT
public:
    PreviewRenderer();
    ~PreviewRenderer() override;

public slots:
    // A new page, laid out for `width` pixels; answered by laidOut.
    virtual void layOut(const QString& html, int width, quint64 generation);
    // A picture of `area` of the laid-out page; answered by rendered.
    void render(QRect area, quint64 generation);

signals:
    void laidOut(quint64 generation, int height);
    void rendered(quint64 generation, QRect area, QImage picture);

private:
    std::unique_ptr<QTextDocument> document;
    quint64 current = 0;
};
