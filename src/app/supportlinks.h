#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vantrel {

// The support endpoints. The address and the web site are preferences with
// neutral defaults, so a distributor sets their own without a rebuild; the
// paths and the query of the pages are fixed.
namespace SupportLinks {

inline const QString MailAddressKey = QStringLiteral("SupportMailAddress");
inline const QString WebSiteKey = QStringLiteral("SupportWebSite");
inline const QString DefaultMailAddress = QStringLiteral("support@example.com");
inline const QString DefaultWebSite = QStringLiteral("https://www.example.com");

// The configured address, or the default when the setting is not a plain
// address (one "@", no blanks, no URL delimiters).
QString mailAddress();
// The configured site (scheme, host and optional port), or the default when
// the setting is not an http or https address with a host.
QUrl webSite();

// mailto: address with subject and body each percent-encoded as one
// component, so nothing in either can start another header.
QUrl mailUrl(const QString &subject, const QString &body);
QUrl bugReportMailUrl(const QString &systemInformation);
QUrl supportMailUrl(const QString &systemInformation);

QUrl productPageUrl();
QUrl documentationUrl();

} // namespace SupportLinks

} // namespace vantrel
