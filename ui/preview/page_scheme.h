#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Hands the preview's browser the page's bytes under a name of their own,
// so that a page of any size loads (setHtml takes 2 MB at most) and its
// character set is read from the page as a browser reads it. Any other
// name under the scheme is answered "not found".
class PageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static constexpr const char* kName = "tabvane-page";

    // Makes the scheme known to the engine; once, before its first profile.
    static void registerOnce();

    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Serves `bytes` from now on under a new name, which it returns.
    QUrl offer(QByteArray bytes);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QUrl offered;
    QByteArray page;
    quint64 generation = 0;
};
