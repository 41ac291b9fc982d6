#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The plain text of an HTML page or fragment (UTF-8 bytes), the same for the
// same input on every machine: the characters without markup, whitespace
// collapsed as a browser does (kept inside <pre>), one line per block,
// table cells separated by tabs, list items marked "• ", no-break spaces as
// plain spaces, trailing blanks of each line dropped, at most one empty line
// in a row, and a final line feed after any text. Style, script and head
// content is left out. None when the bytes cannot be read as HTML at all.
std::optional<QString> plainTextFromHTML(const QByteArray &utf8Html);

} // namespace vantrel
