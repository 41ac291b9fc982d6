#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QMutex>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class QueryController;

// Loads the reports of a list of records in parallel, outside a window's
// import: each record gets its parsed document, its report's size and its
// relationship map. The creator fills the fields, then calls run() once.
class DDRBatchImporter : public std::enable_shared_from_this<DDRBatchImporter>
{
public:
    static std::shared_ptr<DDRBatchImporter> create();

    XMLFileDataList xmlFileDataArrayToImport; // a record listed twice is loaded once
    std::shared_ptr<QueryController> myQueryController; // kept for the creator, not used
    QString fileFolderTargetPath; // the summary file; reports are looked up beside it

    // Starts one task per record and returns at once. `completion` runs once,
    // on the main thread, after every record has been processed; the tasks
    // keep the importer alive until then.
    void run(std::function<void()> completion);
    // The same work, returning when every record has been processed (for
    // callers without an event loop).
    void runAndWait();

    // The issue lines of this load, joined by carriage returns.
    QString importXMLIssueLog() const;
    void appendImportIssue(const QString &issue);

    // The record's own document when it has one, else its report read from
    // disk; none when the link leaves the summary's folder or the report
    // cannot be read or parsed.
    std::optional<XmlDocument> loadXMLDocument(const XMLFileDataPtr &file);
    // Reads and parses one report; an unreadable file adds an issue line.
    std::optional<XmlDocument> readXMLDocument(const QString &path);
    // The confined report path of a record, or none (see resolveReportPath).
    std::optional<QString> reportPath(const XMLFileData &file) const;

private:
    XMLFileDataList distinctFiles() const;
    void importFile(const XMLFileDataPtr &file);

    mutable QMutex m_issueMutex;
    QString m_importXMLIssueLog;
};

using DDRBatchImporterPtr = std::shared_ptr<DDRBatchImporter>;

} // namespace vantrel
