#pragma once

#include <QtCore/QString>

namespace vantrel {

// Text content for an HTML page: "&", "<" and ">" as entities, a tab as four
// non-breaking spaces, every carriage return and every line feed as "<br>"
// (so CR LF gives two). Quotes are left alone: never use this for attribute
// values.
QString escapeForHTML(const QString &text);

// An attribute value to be placed between double or single quotes: "&", "<",
// ">", double quote and apostrophe as entities, and tab, carriage return and
// line feed as character references so attribute normalisation keeps them.
QString escapeForHTMLAttribute(const QString &text);

// The texts of the JSON documents handed to result pages: every apostrophe as
// "&#39;", then every backslash as "&#92;", then every double quote as
// "&#34;", and an ampersand that begins one of those references (or "&amp;")
// as "&amp;"; nothing else changes. The pages turn the four back in one pass
// when they set a text, so every text shows exactly as it was.
QString escapeForJSONString(const QString &text);

} // namespace vantrel
