#include "preview/page_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void PageScheme::registerOnce()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kName);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // No flags: the page is as any page from the web, so that what it
        // asks for reaches the interceptor, which refuses it.
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    (void)registered;
}

QUrl PageScheme::offer(QByteArray bytes)
{
    page = std::move(bytes);
    // A new name each time, so that nothing cached stands in for the page.
    offered = QUrl(QStringLiteral("%1:page-%2.htm").arg(QLatin1String(kName)).arg(++generation));
    return offered;
}

void PageScheme::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestUrl() != offered) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(page);
    job->reply(QByteArrayLiteral("text/html"), buffer);
}
