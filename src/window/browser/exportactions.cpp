#include "window/browser/exportactions.h"

#include "export/difftextexporter.h"
#include "export/fmclipboard.h"
#include "export/tablecsv.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/qtpasteboard.h"

#include "platform/alerts.h"
#include "platform/logging.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QStatusBar>

#include <atomic>

namespace vantrel {

// ---- table and page --------------------------------------------------------

QString documentTableCSVText(Document &document)
{
    QList<CSVColumn> columns;
    const TableItemModel *model = document.tableModel();
    for (const QString &identifier : document.visibleColumnIdentifiers()) {
        QString title;
        if (model) {
            const int column = model->columnOf(identifier);
            if (column >= 0)
                title = model->columns().at(column).title;
        }
        columns.append({ identifier, title });
    }
    return tableCSVText(columns, document.state().tableViewContentArray);
}

void exportTableAsCSV(Document &document)
{
    // The table as it stands when the command is chosen, not when the panel closes.
    saveExportBytes(&document, QStringLiteral("Export.CSV"), documentTableCSVText(document).toUtf8());
}

void exportResultPageAsHTML(Document &document)
{
    if (!document.canExportResultsPage()) {
        showCancelAlert(QStringLiteral("Error"),
            QStringLiteral("You can not export from the web results view when there is no web results view "
                           "visible.  This is intended for saving/exporting things like the report card or "
                           "the script call chain diagram."));
        return;
    }
    const QString page = document.resultsPageHTML();
    saveExportBytes(&document, QStringLiteral("export.htm"), page.toUtf8());
}

// ---- diffable text -----------------------------------------------------------

struct DiffableTextExportJob::Private {
    std::shared_ptr<DiffTextExporter> exporter = std::make_shared<DiffTextExporter>();
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<DiffTextExportResult> watcher;
    QFuture<DiffTextExportResult> future;
    QPointer<QProgressDialog> progress;
};

DiffableTextExportJob::DiffableTextExportJob(Document &document, const QString &targetFolder)
    : QObject(&document)
    , d(std::make_unique<Private>())
{
    d->exporter->targetFolder = targetFolder;
    d->exporter->xmlFileDataArray = document.state().myQueryController->xmlFileDataArray();
    d->exporter->tableColumns = document.state().myQueryController->tableColumns();

    auto *dialog = new QProgressDialog(
        QStringLiteral("Exporting DDR to Diffable Text…"), QStringLiteral("Cancel"), 0, 0, &document);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumDuration(0);
    connect(dialog, &QProgressDialog::canceled, this, &DiffableTextExportJob::cancel);
    d->progress = dialog;

    connect(&d->watcher, &QFutureWatcherBase::finished, this, [this]() {
        if (d->progress)
            d->progress->close();
        const DiffTextExportResult result = d->future.result();
        for (const QString &problem : result.problems)
            qCInfo(lcApp) << "diffable text:" << problem;
        const DiffTextExportAlert alert = diffTextExportAlert(result);
        if (alert.failure)
            showCancelAlert(alert.message, alert.informative);
        else
            showAlert(alert.message, alert.informative);
        Q_EMIT finished(result.complete());
        deleteLater();
    });

    std::shared_ptr<DiffTextExporter> exporter = d->exporter;
    std::shared_ptr<std::atomic<bool>> cancelFlag = d->cancel;
    // The worker holds the exporter (and through it the parsed reports) and
    // the flag itself; progress hops to this job, which outlives the worker.
    d->future = QtConcurrent::run([this, exporter, cancelFlag]() {
        DiffTextExporter::Control control;
        control.cancel = cancelFlag.get();
        int shownPercent = -1;
        control.progress = [this, &shownPercent](int done, int total) {
            const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
            if (percent == shownPercent)
                return;
            shownPercent = percent;
            QMetaObject::invokeMethod(
                this,
                [this, done, total]() {
                    if (d->progress) {
                        d->progress->setMaximum(total);
                        d->progress->setValue(done);
                    }
                },
                Qt::QueuedConnection);
        };
        return exporter->run(control);
    });
    d->watcher.setFuture(d->future);
}

DiffableTextExportJob::~DiffableTextExportJob()
{
    d->watcher.disconnect(this);
    d->cancel->store(true);
    d->future.waitForFinished();
    if (d->progress)
        d->progress->close();
}

void DiffableTextExportJob::cancel() { d->cancel->store(true); }

bool DiffableTextExportJob::isRunning() const { return d->future.isRunning(); }

void exportDiffableText(Document &document)
{
    QPointer<Document> window(&document);
    exportPanels().showFolderPanel(&document, QStringLiteral("Export"),
        QStringLiteral("Select a location to export the folder of DDR Text:"), [window](std::optional<QString> folder) {
            if (!folder || !window)
                return;
            // One export per window: a new one replaces a running one.
            for (DiffableTextExportJob *running :
                window->findChildren<DiffableTextExportJob *>(Qt::FindDirectChildrenOnly))
                delete running;
            new DiffableTextExportJob(*window, *folder);
        });
}

// ---- clipboard ----------------------------------------------------------------

bool copyItemsForFileMaker(const BrowserItemList &items)
{
    if (items.isEmpty() || !items.first())
        return false;
    qCDebug(lcApp) << "--loading xml to clipboard for" << queryTypeName(items.first()->code);
    const std::optional<PasteboardContents> contents = fileMakerClipboardContents(items);
    if (contents)
        systemPasteboard().writeContents(*contents);
    return contents.has_value();
}

bool copyItemsAsXMLText(const BrowserItemList &items)
{
    qCDebug(lcApp) << "loadClipboardStringUsingBrowserItems - count =" << items.size();
    const std::optional<PasteboardContents> contents = xmlTextClipboardContents(items);
    if (contents)
        systemPasteboard().writeContents(*contents);
    return contents.has_value();
}

void connectClipboardActions(Document &document)
{
    Document *window = &document;
    QObject::connect(
        &document, &Document::copyForFileMakerRequested, &document, [window](const BrowserItemList &items) {
            const bool copied = copyItemsForFileMaker(items);
            window->statusBar()->showMessage(copyStatusText(items, CopyForm::FileMaker, copied), kCopyStatusMs);
        });
    QObject::connect(&document, &Document::copyXMLTextRequested, &document, [window](const BrowserItemList &items) {
        const bool copied = copyItemsAsXMLText(items);
        window->statusBar()->showMessage(copyStatusText(items, CopyForm::XMLText, copied), kCopyStatusMs);
    });
}

} // namespace vantrel
