#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel::detail {

// What a password value shows wherever detail data goes (table, CSV,
// diffable text): "********", or the empty text for an empty password.
QString maskedPasswordText(const QString &password);

// The password calculation of an ODBC data source or file reference as the
// DDR records it, line breaks as blanks. Unmasked: only for the detail page's
// hover-to-reveal cell; never put it into detail data or a log.
QString fileReferencePasswordText(const XmlNode &fileReference);

// The kind of one entry of a file reference's path list, from the text before
// its first colon: "Relative", "Absolute", "Remote" or "[Unknown]".
QString filePathTypeName(const QString &path);

} // namespace vantrel::detail
