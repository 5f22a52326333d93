#pragma once

#include "preview/preview_html.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include <functional>
#include <string_view>

class PreviewRenderer;
class PreviewWorker;

// The rendered view of the output pane's page. It shows the part of a large
// page within its limits (rows, cells, nesting, line breaks, bytes) and says
// what is not shown; the page is laid out and drawn off the window's thread,
// so a refresh never holds up a key.
// Nothing is taken from outside the page: no images, no style sheets, no
// links followed, no scripts. A layout that runs past a time limit is
// abandoned: a newer page goes to a fresh renderer, and closing the preview
// does not wait for it.
class PreviewPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr long long kRowLimit = PreviewLimits{}.rows;

    static constexpr int kLayoutTimeLimit = 10'000;  // milliseconds

    // `makeRenderer` gives each new renderer (a plain one unless set).
    explicit PreviewPane(QWidget* parent = nullptr, std::function<PreviewRenderer*()> makeRenderer = {});
    ~PreviewPane() override;

    void setLayoutTimeLimit(int milliseconds) { watch.setInterval(milliseconds); }

    // Whether the page on show took too long to lay out and is not shown.
    bool gaveUp() const { return tooSlow; }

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
    void hideEvent(QHideEvent* event) override;

private:
    void requestLayout();
    void sendLayout();
    void requestPicture();
    void takeLayout(quint64 generation, int height);
    void takePicture(quint64 generation, QRect area, const QImage& image);
    void layoutTooLong();
    void abandonLayout();
    void startWorker();
    QRect visibleArea() const;

    std::function<PreviewRenderer*()> makeRenderer;
    PreviewWorker* worker = nullptr;
    PreviewRenderer* renderer = nullptr;
    QTimer watch;  // the time limit of the layout under way
    quint64 layingOut = 0;  // the generation the renderer is laying out; 0: none
    bool tooSlow = false;
    PreviewHtml shown;
    quint64 generation = 0;
    bool laidOut = false;
    int laidOutWidth = 0;
    QImage picture;
    QRect pictureArea;
};
