/*
 * Blocks every request outside the page scheme and records its URL, keeping the latest 100 under a
 * mutex.
 */
#include "preview/local_only.h"

#include "preview/page_scheme.h"

void LocalOnly::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (url.scheme() == QLatin1String(PageScheme::kName))
        return;
    info.block(true);
    const std::lock_guard<std::mutex> held(lock);
    if (refusedUrls.size() >= 100)
        refusedUrls.removeFirst();
    refusedUrls.append(url);
}

QList<QUrl> LocalOnly::refused() const
{
    const std::lock_guard<std::mutex> held(lock);
    return refusedUrls;
}
