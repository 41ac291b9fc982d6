#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vantrel {

// setHtml refuses pages whose data address passes 2 MB (the page's UTF-8
// bytes in base64); such pages are served from memory under this scheme.
// A plain array: the name is needed before any other global is made.
inline constexpr char kPageScheme[] = "vantrel-page";

// Registers the page scheme with the web engine; call before the first web
// view is made.
void registerDocumentPageScheme();

// Installs the handler that serves stored pages on the default profile; once
// is enough, later calls do nothing.
void installPageSchemeHandler();

// Keeps the page and returns the address it is served under.
QUrl storeSchemePage(const QString &html);

} // namespace vantrel
