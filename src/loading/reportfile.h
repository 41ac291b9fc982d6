#pragma once

#include "model/texthelpers.h"
#include "model/xmldocument.h"

#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The outcome of reading one DDR report from disk.
struct ReportReadResult {
    enum class Status {
        Loaded,     // read and parsed
        Unreadable, // missing, not a regular file or not readable: `issue` is set
        Unparsable, // read, but the parser made no document: no issue line
    };
    Status status = Status::Unreadable;
    std::optional<XmlDocument> document;
    // The issue line for an unreadable report (reportIssueLine), else empty.
    QString issue;
    // The parser's message when the bytes did not parse.
    QString parseError;

    bool ok() const { return status == Status::Loaded; }
};

// The last path component, quoted.
QString issueFileName(const QString &path);

// "<last path component> ISSUE: File could not be loaded from designated location: <path>"
QString reportIssueLine(const QString &path);
// The problem of that line without the path: "File could not be loaded from
// designated location".
QString reportUnreadableReason();

// Reads the report in chunks into XmlDocument::parse; running out of memory
// makes it Unparsable. A file that reads is taken as decodable: the UTF-16 test
// is lenient, and the parser itself rejects content it cannot decode.
ReportReadResult readReportFile(const QString &path);

// Why a parsed document is not a database file's report (its root is not
// FMPReport, it is a summary, or it holds no File element), as the start of
// an issue line ending in a colon and a blank; empty text for a report.
QString reportShapeProblem(const XmlDocument &document);
// "<last path component> ISSUE: <problem><path>"
QString reportShapeIssueLine(const QString &path, const QString &problem);

// The size in bytes of the file at `path`; 0 (with a trace line) when its
// attributes cannot be read.
quint64 fileSizeAtPath(const QString &path);

} // namespace vantrel
