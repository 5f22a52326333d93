#pragma once

#include <QList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <mutex>

// Refuses every request of the preview's browser but those for the page
// itself (its own scheme): no image, style sheet, font, script or link
// leaves the machine, nor is read from disk. What was refused is kept, the
// last few, for a look from outside.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    QList<QUrl> refused() const;

private:
    mutable std::mutex lock;  // the engine may ask from a thread of its own
    QList<QUrl> refusedUrls;
};
