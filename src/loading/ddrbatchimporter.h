#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class QueryController;

// Why a record's report gave no document, by record, in the words of its
// issue line ("File is a DDR summary, not a report of a database file").
using XMLFileLoadReasons = QHash<const XMLFileData *, QString>;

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

    // The issue lines of this load, joined by carriage returns: each
    // record's lines in the order of `xmlFileDataArrayToImport`, however the
    // loads finished, then the lines added without a record.
    QString importXMLIssueLog() const;
    void appendImportIssue(const QString &issue);

    // The record's own document when it has one, else its report read from
    // disk (see readLinkedReport): none when the link leaves the summary's
    // folder, or the report cannot be read, parsed, or is no database file's
    // report. The issue line is filed under the record, and the reason is
    // returned in `reason` when asked for.
    std::optional<XmlDocument> loadXMLDocument(const XMLFileDataPtr &file, QString *reason = nullptr);
    // The reasons of the records this run's imports left without a report.
    XMLFileLoadReasons loadReasons() const;
    // The issue lines filed under one record.
    QStringList fileIssues(const XMLFileData *file) const;
    // The confined report path of a record, or none (see resolveReportPath).
    std::optional<QString> reportPath(const XMLFileData &file) const;

private:
    XMLFileDataList distinctFiles() const;
    void importFile(const XMLFileDataPtr &file);

    void appendFileIssue(const XMLFileData *file, const QString &issue);

    mutable QMutex m_issueMutex;
    QHash<const XMLFileData *, QStringList> m_fileIssues;
    QStringList m_otherIssues;
    XMLFileLoadReasons m_reasons;
};

using DDRBatchImporterPtr = std::shared_ptr<DDRBatchImporter>;

} // namespace vantrel
