#include "loading/importprocess.h"

#include "loading/browseroperations.h"
#include "loading/documentstate.h"
#include "loading/fileload.h"
#include "loading/reportpath.h"
#include "model/textcompare.h"
#include "model/xmlfiledatasort.h"
#include "platform/alerts.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace vantrel {

// One import's per-file phase: its records in summary order, the file
// items made so far, in the order their loads finished, and each record's
// issue lines, logged in summary order once every load is in.
struct ImportProcess::Run {
    quint64 generation = 0;
    XMLFileDataList records;
    BrowserItemList results;
    QHash<const XMLFileData *, QStringList> fileIssues;
    // What reading the server's TopCallStats.log beside the summary met:
    // told apart from the problems of the DDR's own XML.
    QStringList serverLogIssues;
};

void ImportProcess::loadFileXMLDocuments(const XMLFileDataList &records)
{
    auto run = std::make_shared<Run>();
    run->generation = m_generation;
    run->records = records;
    m_loading = true;
    Q_EMIT filesLoading();

    const QString summaryFolder = summaryFolderOf(m_state.fileFolderTargetPath);
    const std::weak_ptr<QueryController> controller = m_state.myQueryController;

    // The sizes only order the work, largest first, so the longest parse
    // starts at once; each load sets its record's size again.
    XMLFileDataList order = records;
    for (const XMLFileDataPtr &record : std::as_const(order)) {
        if (isGrandTotalsEntry(*record))
            continue;
        if (const std::optional<QString> path = resolveReportPath(summaryFolder, record->fileLink))
            record->byteSize = QFileInfo(*path).size();
    }
    sortXMLFileDataByByteSizeDescending(order);

    DispatchGroup group;
    const QPointer<ImportProcess> self(this);
    for (const XMLFileDataPtr &record : std::as_const(order)) {
        group.async([self, run, record, summaryFolder, controller] {
            FileLoadOutcome outcome = loadOneFile(*record, summaryFolder, controller);
            Dispatch::runOnMain([self, run, record, outcome = std::move(outcome)] {
                if (!self || self->m_generation != run->generation)
                    return;
                if (!outcome.issues.isEmpty())
                    run->fileIssues.insert(record.get(), outcome.issues);
                self->appendLoadedFile(*run, outcome.item, record);
            });
        });
    }
    group.notify([self, run] {
        if (!self || self->m_generation != run->generation)
            return;
        // The loads finish in any order; the log follows the summary.
        for (const XMLFileDataPtr &record : std::as_const(run->records)) {
            for (const QString &issue : run->fileIssues.value(record.get()))
                self->appendImportIssue(issue);
        }
        self->loadTopCallStatsLog(run);
    });
}

void ImportProcess::appendLoadedFile(Run &run, const BrowserItemPtr &item, const XMLFileDataPtr &record)
{
    run.results.append(item);
    m_state.myQueryController->appendXMLFileData(record);
    m_progress.incrementProgress(1);
}

void ImportProcess::importFinished(Run &run)
{
    importCompleted(run);
    m_loading = false;
    qCInfo(lcImport).noquote() << QStringLiteral("Process XML referenced from Summary - IMPORT COMPLETE -> ")
                                      + QString::number(run.results.size());
    if (!m_state.importXMLIssueLog.isEmpty() && m_host.hasTableView())
        showAlert(QStringLiteral("XML Issues Found!"), m_state.importXMLIssueLog);
    if (!run.serverLogIssues.isEmpty() && m_host.hasTableView())
        showAlert(QStringLiteral("TopCallStats.log Issues Found!"), run.serverLogIssues.join(QLatin1Char('\r')));
    Q_EMIT importDone();
}

void ImportProcess::importCompleted(Run &run)
{
    stableSortByLocalizedName(run.results, [](const BrowserItemPtr &item) { return item->name; });

    m_state.myQueryController->setBrowserItemFileList(run.results);
    if (m_state.browserContent.isEmpty())
        return;
    m_state.browserContent.first()->setChildren(run.results);
    m_host.browserContentChanged();

    if (databaseFileCount(run.records) >= 2) {
        auto results = BrowserItem::create(QStringLiteral("Results"), XMLQueryType::files, XmlNode(),
                                           m_state.myQueryController);
        results->setChildren(m_state.browserContent);
        m_state.browserContent = {results};
        m_host.browserContentChanged();
    }

    if (m_host.hasBrowser()) {
        m_host.reloadBrowserColumn(0);
        m_progress.finishProgress();
        selectFirstBrowserRow(m_host);
        m_memory.forceRunReportCardIfPreferred();
        m_memory.restoreBrowserSelectionFromSelectionIndexNames();
        m_memory.restoreCurrentTableViewSelection();
    }
}

// A log of a million lines takes seconds to read and map: it is read on a
// worker while the window stays responsive, and the import finishes once it
// is in. Until then nothing shows the provider, and the loaded files it maps
// onto no longer change.
void ImportProcess::loadTopCallStatsLog(const std::shared_ptr<Run> &run)
{
    const QueryControllerPtr controller = m_state.myQueryController;
    controller->topCallStatsProvider().topCallStatsLines.clear();
    const QString logPath = m_state.sourceSummaryImportPath
        ? QDir(summaryFolderOf(*m_state.sourceSummaryImportPath)).filePath(QStringLiteral("TopCallStats.log"))
        : QString();
    if (logPath.isEmpty() || !QFileInfo::exists(logPath)) {
        qCDebug(lcImport) << "TopCallStats.log unavailable";
        importFinished(*run);
        return;
    }
    qCDebug(lcImport) << "TopCallStats.log present";

    DispatchGroup group;
    group.async([controller, logPath] { controller->topCallStatsProvider().importTopCallStatsLog(logPath); });
    group.notify([self = QPointer<ImportProcess>(this), run, controller] {
        if (!self || self->m_generation != run->generation)
            return;
        run->serverLogIssues = controller->topCallStatsProvider().importIssues;
        self->importFinished(*run);
    });
}

} // namespace vantrel
