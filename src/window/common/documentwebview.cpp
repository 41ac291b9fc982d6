/*
 * A web page that routes navigation through a policy callback and reports uncaught script errors,
 * and a web view that loads HTML through queued calls and reloads m_htmlContent once resizing
 * settles. HTML larger than a byte limit is handed over as a page-scheme URL instead of through
 * setHtml.
 */
#include "window/common/documentwebview.h"

#include "platform/logging.h"
#include "window/common/pagescheme.h"

namespace vantrel {

namespace {

// The UTF-8 size above which loadNow stores the page and loads it by URL.
constexpr qsizetype kSetHtmlLimitBytes = 1000 * 1000;

} // namespace

DocumentWebPage::DocumentWebPage(Policy policy, QObject *parent)
    : QWebEnginePage(parent)
    , m_policy(std::move(policy))
{ }

bool DocumentWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    // The view's own scheme pages load directly, except for link clicks, which go to the policy.
    if (url.scheme() == QLatin1String(kPageScheme) && type != NavigationTypeLinkClicked)
        return true;
    // Without a policy, every other navigation is refused.
    return m_policy ? m_policy(url, type == NavigationTypeLinkClicked) : false;
}

void DocumentWebPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID)
{
    Q_UNUSED(sourceID);
    // The engine reports an uncaught exception as an error line starting so;
    // a script's own console.error is not a failure of the page.
    if (level == ErrorMessageLevel && message.startsWith(QLatin1String("Uncaught")))
        Q_EMIT scriptFailed(message, lineNumber);
}

QWebEnginePage *DocumentWebPage::createWindow(WebWindowType)
{
    qCDebug(lcApp) << "webView:decidePolicyForNewWindowAction:request:frameName:listener:";
    // Returning null means no new window or page opens.
    return nullptr;
}

QelWebViewWithResize::QelWebViewWithResize(QWidget *parent)
    : QWebEngineView(parent)
{
    installPageSchemeHandler();
    m_resizeEnd.setSingleShot(true);
    // Each resize restarts the single-shot timer, so viewDidEndLiveResize runs once, 250 ms after
    // the last resize.
    m_resizeEnd.setInterval(250);
    connect(&m_resizeEnd, &QTimer::timeout, this, &QelWebViewWithResize::viewDidEndLiveResize);
}

void QelWebViewWithResize::refresh()
{
    qCDebug(lcApp) << "Refreshing web content";
    ++m_loadsRequested;
    // Queued, so the load runs later from the event loop rather than inside the caller.
    QMetaObject::invokeMethod(
        this, [this] { loadNow(m_htmlContent); }, Qt::QueuedConnection);
}

void QelWebViewWithResize::loadHTML(const QString &html)
{
    ++m_loadsRequested;
    QMetaObject::invokeMethod(
        this, [this, html] { loadNow(html); }, Qt::QueuedConnection);
}

void QelWebViewWithResize::loadNow(const QString &html)
{
    ++m_loadsDone;
    // A UTF-16 string of n characters encodes to at most 3n UTF-8 bytes, so a text of up to
    // 333,333 characters cannot pass the limit and skips the encoding.
    if (html.size() > kSetHtmlLimitBytes / 3 && html.toUtf8().size() > kSetHtmlLimitBytes)
        setUrl(storeSchemePage(html));
    else
        setHtml(html);
}

void QelWebViewWithResize::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    m_resizeEnd.start();
}

void QelWebViewWithResize::viewDidEndLiveResize()
{
    // With the flag off, resizing never reloads the page.
    if (!m_refreshOnResizeFlag)
        return;
    qCDebug(lcApp) << "viewDidEndLiveResize";
    refresh();
}

} // namespace vantrel
