#pragma once

#include "preview_html.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QThread>

#include <string_view>

class PreviewRenderer;

// The rendered view of the output pane's page. It shows the first rows of a
// large page (kRowLimit) and says how many more there are; the page is laid
// out and drawn off the window's thread, so a refresh never holds up a key.
// Nothing is taken from outside the page: no images, no style sheets, no
// links followed, no scripts.
class PreviewPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr long long kRowLimit = 2000;

    explicit PreviewPane(QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Shows `page`, the bytes as the pane holds them.
    void showPage(std::string_view page);

    // What is on show, as handed to the renderer.
    const PreviewHtml& page() const { return shown; }

    // Whether the page on show has been laid out and drawn.
    bool isSettled() const;

signals:
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void requestLayout();
    void requestPicture();
    void takeLayout(quint64 generation, int height);
    void takePicture(quint64 generation, QRect area, const QImage& image);
    QRect visibleArea() const;

    QThread thread;
    PreviewRenderer* renderer;
    PreviewHtml shown;
    quint64 generation = 0;
    bool laidOut = false;
    int laidOutWidth = 0;
    QImage picture;
    QRect pictureArea;
};
