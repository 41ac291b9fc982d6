/*
 * Builds the support mail and web links from two stored preferences, reading and checking them
 * again on every call. mailAddress and webSite trim and validate their setting, and the has
 * functions test those results. The mail and page builders return an empty URL whenever the
 * setting they need fails its check, so callers can disable items from emptiness alone.
 */
#include "app/supportlinks.h"

#include "platform/applicationversion.h"
#include "platform/preferencestore.h"

#include <QtCore/QRegularExpression>

namespace vantrel::SupportLinks {

namespace {

bool isPlainAddress(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.!$'*+=^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return pattern.match(address).hasMatch();
}

QUrl pageUrl(const QString &path, const QString &query = {})
{
    // Setting the path on the bare site replaces nothing else, because webSite has already dropped
    // any path from the preference.
    QUrl url = webSite();
    if (url.isEmpty())
        return {};
    url.setPath(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace

QString mailAddress()
{
    const QString configured = PreferenceStore::shared().stringValue(MailAddressKey).trimmed();
    return isPlainAddress(configured) ? configured : QString();
}

QUrl webSite()
{
    const QUrl configured(PreferenceStore::shared().stringValue(WebSiteKey).trimmed(), QUrl::StrictMode);
    const QString scheme = configured.scheme().toLower();
    if (configured.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !configured.host().isEmpty() && configured.userInfo().isEmpty()) {
        // Only scheme, host and port are copied to a fresh URL, so a path, query or fragment in
        // the setting never reaches a link; a missing port stays -1 and is left out.
        QUrl site;
        site.setScheme(scheme);
        site.setHost(configured.host());
        site.setPort(configured.port());
        return site;
    }
    return {};
}

bool hasMailAddress()
{
    return !mailAddress().isEmpty();
}

bool hasWebSite()
{
    return !webSite().isEmpty();
}

QUrl mailUrl(const QString &subject, const QString &body)
{
    if (!hasMailAddress())
        return {};
    // The address keeps its @ unencoded; subject and body are encoded whole, so an & or ? in them
    // cannot start another header.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(mailAddress(), "@") + "?subject="
                               + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QUrl bugReportMailUrl(const QString &systemInformation)
{
    return mailUrl(QStringLiteral("[Vantrel - Bug Report - version ") + applicationVersion + QLatin1Char(']'),
                   systemInformation);
}

QUrl supportMailUrl(const QString &systemInformation)
{
    return mailUrl(QStringLiteral("[Vantrel]"), systemInformation);
}

QUrl productPageUrl()
{
    return pageUrl(QStringLiteral("/products/vantrel"),
                   QStringLiteral("utm_source=mac&utm_medium=inapp&utm_campaign=vantrel"));
}

QUrl documentationUrl()
{
    return pageUrl(QStringLiteral("/vantrel/docs"));
}

} // namespace vantrel::SupportLinks
