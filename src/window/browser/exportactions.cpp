/*
 * Carries out the browser window's export and copy commands: the table as CSV, the results page as
 * HTML, the diffable text export, and the two clipboard copies with their status line messages.
 * The CSV and HTML exports build their bytes at once and hand them to saveExportBytes. The
 * diffable export is a DiffableTextExportJob owned by the window. Its constructor fills an
 * exporter from the query controller and starts a worker, which posts progress and its end to the
 * main thread. There exportEnded shows the alert, emits finished and schedules the job's deletion;
 * destroying the job earlier cancels the worker and waits for it.
 */
#include "window/browser/exportactions.h"

#include "export/difftextexporter.h"
#include "export/fmclipboard.h"
#include "export/tablecsv.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/qtpasteboard.h"

#include "platform/alerts.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QPointer>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QStatusBar>

#include <atomic>

namespace vantrel {

// ---- table and page --------------------------------------------------------

QString documentTableCSVText(Document &document)
{
    QList<CSVColumn> columns;
    const TableItemModel *model = document.table().tableModel();
    for (const QString &identifier : document.table().visibleColumnIdentifiers()) {
        QString title;
        if (model) {
            // An identifier the model does not know, or a missing model, still gives a column, but
            // with an empty title.
            const int column = model->columnOf(identifier);
            if (column >= 0)
                title = model->columns().at(column).title;
        }
        columns.append({ identifier, title });
    }
    // The rows come from the state's tableViewContentArray, and the cells are taken in the order
    // of the visible column identifiers.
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
    // The flag is atomic because the Cancel button and the destructor set it on the main thread
    // while the worker's exporter reads it.
    std::atomic<bool> cancel { false };
    // Written by the worker; read here once it has posted its end.
    DiffTextExportResult result;
    std::shared_ptr<WorkerTask> task;
    // This is a QPointer because the dialog deletes itself when closed (WA_DeleteOnClose). It may
    // already be gone when a progress report or the end arrives.
    QPointer<QProgressDialog> progress;
};

DiffableTextExportJob::DiffableTextExportJob(Document &document, const QString &targetFolder)
    : QObject(&document)
    , d(std::make_unique<Private>())
{
    d->exporter->targetFolder = targetFolder;
    // The file data and columns are read from the query controller here, on the main thread,
    // before the worker starts.
    d->exporter->xmlFileDataArray = document.state().myQueryController->xmlFileDataArray();
    d->exporter->tableColumns = document.state().myQueryController->tableColumns();

    // A range of 0 to 0 shows a busy indicator until the first progress report sets a maximum. A
    // minimum duration of 0 shows the dialog at once.
    auto *dialog = new QProgressDialog(
        QStringLiteral("Exporting DDR to Diffable Text…"), QStringLiteral("Cancel"), 0, 0, &document);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumDuration(0);
    connect(dialog, &QProgressDialog::canceled, this, &DiffableTextExportJob::cancel);
    d->progress = dialog;

    // The worker borrows the exporter, the flag and the result slot: this job
    // waits for it before they go. It runs on the engine's threads, never on
    // Qt's global pool, which the windows' painting waits on.
    Private *const shared = d.get();
    // The worker holds only a guarded pointer to the job and a raw pointer to Private. The raw
    // pointer stays valid because the destructor waits for the task before d is released.
    const QPointer<DiffableTextExportJob> self(this);
    d->task = WorkerTask::start([self, shared] {
        DiffTextExporter::Control control;
        control.cancel = &shared->cancel;
        int shownPercent = -1;
        control.progress = [self, &shownPercent](int done, int total) {
            // Example: 3 done of 400 gives 0 percent, which is posted only if it differs from the
            // last percent shown. A total of 0 counts as 100. Posting only changes keeps the main
            // thread's queue to about one call per percent.
            const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
            if (percent == shownPercent)
                return;
            shownPercent = percent;
            Dispatch::runOnMain([self, done, total] {
                // The job or its dialog may have been destroyed by the time the posted call runs,
                // so both are checked.
                if (self && self->d->progress) {
                    self->d->progress->setMaximum(total);
                    self->d->progress->setValue(done);
                }
            });
        };
        // The result is written before the end is posted, so exportEnded reads it only after the
        // worker has finished with it.
        shared->result = shared->exporter->run(control);
        Dispatch::runOnMain([self] {
            if (self && Dispatch::isMainThread())
                self->exportEnded();
        });
    });
}

void DiffableTextExportJob::exportEnded()
{
    // isRunning turns false from here on, even before deleteLater takes effect.
    m_ended = true;
    if (d->progress)
        d->progress->close();
    const DiffTextExportResult &result = d->result;
    for (const QString &problem : result.problems)
        qCInfo(lcApp) << "diffable text:" << problem;
    const DiffTextExportAlert alert = diffTextExportAlert(result);
    if (alert.failure)
        showCancelAlert(alert.message, alert.informative);
    else
        showAlert(alert.message, alert.informative);
    Q_EMIT finished(result.complete());
    // The job deletes itself once control returns to the event loop. Signal receivers must not
    // keep a pointer to it.
    deleteLater();
}

DiffableTextExportJob::~DiffableTextExportJob()
{
    // The flag is set first so the worker can stop early. stopAndWait must return before d goes,
    // because the worker still uses Private.
    d->cancel.store(true);
    d->task->stopAndWait();
    if (d->progress)
        d->progress->close();
}

void DiffableTextExportJob::cancel() { d->cancel.store(true); }

bool DiffableTextExportJob::isRunning() const { return !m_ended; }

void exportDiffableText(Document &document)
{
    // The folder panel answers later. The guarded pointer makes the answer do nothing if the
    // window was closed in the meantime.
    QPointer<Document> window(&document);
    exportPanels().showFolderPanel(&document, QStringLiteral("Export"),
        QStringLiteral("Select a location to export the folder of DDR Text:"), [window](std::optional<QString> folder) {
            if (!folder || !window)
                return;
            // One export per window: a new one replaces a running one.
            for (DiffableTextExportJob *running :
                window->findChildren<DiffableTextExportJob *>(Qt::FindDirectChildrenOnly))
                delete running;
            // The window becomes the job's parent, so the job is destroyed with the window.
            new DiffableTextExportJob(*window, *folder);
        });
}

// ---- clipboard ----------------------------------------------------------------

bool copyItemsForFileMaker(const BrowserItemList &items)
{
    // A null first item is refused too, since the first item decides what is copied.
    if (items.isEmpty() || !items.first())
        return false;
    qCDebug(lcApp) << "--loading xml to clipboard for" << queryTypeName(items.first()->code);
    const std::optional<PasteboardContents> contents = fileMakerClipboardContents(items);
    if (contents)
        systemPasteboard().writeContents(*contents);
    // True only when contents were produced and written to the pasteboard.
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
    // The lambdas hold a raw pointer. They are connected with the document as context, so Qt drops
    // the connections when the document is destroyed.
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
