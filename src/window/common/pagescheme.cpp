/*
 * Serves HTML pages from memory under a custom URL scheme: storeSchemePage keeps a page's UTF-8
 * bytes under an increasing numeric key and returns an address whose path is that key, and the
 * handler installed on the default profile answers requests by that path. The scheme has to be
 * registered before web views exist, and the handler installed before a stored address is loaded.
 */
#include "window/common/pagescheme.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>

namespace vantrel {

namespace {

class PageSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    static PageSchemeHandler &shared()
    {
        // Allocated once and never deleted, so the pointer the profile holds stays valid.
        static auto *handler = new PageSchemeHandler;
        return *handler;
    }

    QUrl store(const QString &html)
    {
        const QMutexLocker locker(&m_mutex);
        const QString key = QString::number(++m_next);
        m_pages.insert(key, html.toUtf8());
        // Only the latest few pages are kept; a view asks for its page at once.
        m_pages.remove(QString::number(m_next - 8));
        QUrl url;
        url.setScheme(QString::fromLatin1(kPageScheme));
        url.setPath(key);
        return url;
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        // An unknown or dropped key is answered with an empty page rather than an error.
        QByteArray page;
        {
            const QMutexLocker locker(&m_mutex);
            page = m_pages.value(job->requestUrl().path());
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(page);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    }

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_pages;
    quint64 m_next = 0;
};

} // namespace

void installPageSchemeHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(QByteArray(kPageScheme), &PageSchemeHandler::shared());
}

QUrl storeSchemePage(const QString &html)
{
    return PageSchemeHandler::shared().store(html);
}

void registerDocumentPageScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme { QByteArray(kPageScheme) };
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace vantrel
