#include "preview/preview_pane.h"

#include "preview/local_only.h"
#include "preview/page_scheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Why the engine cannot start here, before it is tried: a missing helper
// program ends the whole program instead of failing.
QString engineProblem()
{
    const QByteArray given = qgetenv("QTWEBENGINE_PROCESS_PATH");
    const QString helper = !given.isEmpty() ? QString::fromLocal8Bit(given)
                                            : QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath))
                                                  .filePath(QStringLiteral("QtWebEngineProcess"));
    if (!QFileInfo(helper).isExecutable())
        return PreviewPane::tr("The preview cannot start: its browser engine %1 is missing.").arg(helper);
    return {};
}

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("preview"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);  // room for the focus cue
    note = new QLabel(this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    note->setMargin(8);
    note->hide();
    layout->addWidget(note);
}

PreviewPane::~PreviewPane()
{
    // The page goes before the profile it belongs to.
    delete browser;
}

bool PreviewPane::startEngine()
{
    if (browser != nullptr)
        return true;
    if (!problem.isEmpty())
        return false;
    if (QString why = engineProblem(); !why.isEmpty()) {
        fail(why);
        return false;
    }
    // Chromium's sandbox refuses to start as root. The preview reaches no
    // network and, unless allowed, runs no script, so it goes without.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    PageScheme::registerOnce();

    profile = new QWebEngineProfile(this);  // off the record: nothing kept on disk
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    localOnly = new LocalOnly(profile);
    profile->setUrlRequestInterceptor(localOnly);
    scheme = new PageScheme(profile);
    profile->installUrlSchemeHandler(PageScheme::kName, scheme);

    browser = new QWebEngineView(this);
    browser->setObjectName(QStringLiteral("previewBrowser"));
    browser->setFocusPolicy(Qt::NoFocus);  // the pane holds the focus and hands on the keys
    browser->setAcceptDrops(false);  // a table dropped here goes to the window
    auto* page = new QWebEnginePage(profile, browser);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Chromium's own faces on Linux, not the desktop's: the page looks as in the browser.
    settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Arial"));
    settings->setFontFamily(QWebEngineSettings::FixedFont, QStringLiteral("Courier New"));
    browser->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        takeLoad(info.url(), info.status() != QWebEngineLoadingInfo::LoadStartedStatus);
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                loaded = true;  // nothing more will come of this page
                emit engineFailed(tr("The preview's browser engine stopped; the next page starts it again."));
                emit settled();
            });
    layout()->addWidget(browser);
    return true;
}

void PreviewPane::fail(const QString& reason)
{
    problem = reason;
    note->setText(reason);
    note->show();
    emit engineFailed(reason);
    emit settled();
}

void PreviewPane::showPage(std::string_view page)
{
    shown = previewHtml(page, limits);
    loaded = false;
    if (!startEngine())
        return;
    browser->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsAllowed);
    // The place read is kept for the next page, as a browser keeps it on reload.
    if (!loadingUrl.isEmpty())
        scrolledTo = browser->page()->scrollPosition();
    loadingUrl = scheme->offer(shown.html);
    emit loading();
    browser->setUrl(loadingUrl);
}

void PreviewPane::takeLoad(const QUrl& url, bool finished)
{
    if (!finished || url != loadingUrl)
        return;
    if (!scrolledTo.isNull())
        browser->page()
            ->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(scrolledTo.x()).arg(scrolledTo.y()),
                            QWebEngineScript::ApplicationWorld);
    loaded = true;
    emit settled();
}

QList<QUrl> PreviewPane::refusedRequests() const
{
    return localOnly != nullptr ? localOnly->refused() : QList<QUrl>{};
}

void PreviewPane::keyPressEvent(QKeyEvent* event)
{
    // Arrows and page keys scroll the page, as in a browser.
    QWidget* target = browser != nullptr ? browser->focusProxy() : nullptr;
    if (target == nullptr) {
        QFrame::keyPressEvent(event);
        return;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(target, &copy);
}
