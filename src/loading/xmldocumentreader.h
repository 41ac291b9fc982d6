#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

#include <optional>

namespace vantrel {

// Why a DDR file gave no document: missingFile when it could not be opened or
// read, corruptFile when its content was refused.
enum class XMLDocumentLoadError { missingFile, corruptFile };

struct XMLDocumentReadResult {
    std::optional<XmlDocument> document;
    XMLDocumentLoadError error = XMLDocumentLoadError::missingFile;
    // The import issue line of this file, or empty text: a file that could not
    // be read or parsed, or that parsed only by recovering from errors.
    QString issue;
    // Why there is no document, as the issue line words it, without the path
    // ("File could not be parsed as XML"); empty when there is one.
    QString reason;
    qint64 byteSize = 0;
};

// Reads the file once, in chunks as the parser takes them (recover mode). Safe from any
// thread; the caller appends `issue` to its log.
XMLDocumentReadResult readXMLDocument(const QString &path);

// "<report> ISSUE: File link leaves the summary's folder and was not read: <link>"
QString linkOutsideFolderIssueLine(const QString &fileName, const QString &link);

// One database file's report as every loader takes it: the link confined to
// the summary's folder, the file read and parsed, and refused unless it is a
// database file's report. Without a document, `reason` says why, in the
// words of `issue`. Safe from any thread.
XMLDocumentReadResult readLinkedReport(const QString &summaryFolder, const QString &fileName, const QString &link);

} // namespace vantrel
