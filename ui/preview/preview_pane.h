#pragma once

#include "preview/preview_html.h"

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QUrl>

#include <string_view>

class LocalOnly;
class PageScheme;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;

// The page as a browser shows it: Qt WebEngine (chromium), started with the
// first page shown. The page is laid out and drawn in the engine's own
// process, so a large one never holds up a key in the window. Nothing is
// taken from outside the page: every request but the page's own is refused,
// and scripts run only when allowed. Where the engine cannot start, the
// pane says why in its place and through engineFailed().
class PreviewPane : public QFrame {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Shows `page`, the bytes as the pane holds them, within the limits.
    void showPage(std::string_view page);
    void setLimits(const PreviewLimits& limits) { this->limits = limits; }

    // Scripts on the page run from the next page on (a page with a script
    // of its own); off unless set.
    void setScriptsAllowed(bool on) { scriptsAllowed = on; }

    // What is on show, as handed to the engine.
    const PreviewHtml& page() const { return shown; }

    // Whether the page on show has been loaded (or the engine is not there).
    bool isSettled() const { return !problem.isEmpty() || loaded; }

    // Why the engine is not there; empty while it is.
    const QString& unavailable() const { return problem; }

    // The requests of the pages shown that were refused, the last 100.
    QList<QUrl> refusedRequests() const;

    // The engine's view, for a picture of what is shown; null before the
    // first page.
    QWebEngineView* view() const { return browser; }

signals:
    // A page went to the engine, and the engine has it laid out.
    void loading();
    void settled();
    // The engine could not start, or stopped: why, in a sentence.
    void engineFailed(const QString& reason);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool startEngine();
    void fail(const QString& reason);
    void takeLoad(const QUrl& url, bool finished);

    PreviewLimits limits;
    PreviewHtml shown;
    bool scriptsAllowed = false;
    bool loaded = false;
    QString problem;
    QUrl loadingUrl;
    QPointF scrolledTo;
    QLabel* note = nullptr;
    QWebEngineProfile* profile = nullptr;
    PageScheme* scheme = nullptr;
    LocalOnly* localOnly = nullptr;
    QWebEngineView* browser = nullptr;
};
