#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vantrel {

// The support endpoints. The address and the web site are preferences, empty
// until a distributor sets their own (no rebuild needed); while one is empty
// the items that would use it are disabled. The paths and the query of the
// pages are fixed.
namespace SupportLinks {

inline const QString MailAddressKey = QStringLiteral("SupportMailAddress");
inline const QString WebSiteKey = QStringLiteral("SupportWebSite");

// The configured address, or empty when the setting is missing or is not a
// plain address (one "@", no blanks, no URL delimiters).
QString mailAddress();
// The configured site (scheme, host and optional port), or an empty address
// when the setting is missing or is not an http or https address with a host.
QUrl webSite();
bool hasMailAddress();
bool hasWebSite();

// mailto: address with subject and body each percent-encoded as one
// component, so nothing in either can start another header; empty without
// an address.
QUrl mailUrl(const QString &subject, const QString &body);
QUrl bugReportMailUrl(const QString &systemInformation);
QUrl supportMailUrl(const QString &systemInformation);

// Empty without a web site.
QUrl productPageUrl();
QUrl documentationUrl();

} // namespace SupportLinks

} // namespace vantrel
