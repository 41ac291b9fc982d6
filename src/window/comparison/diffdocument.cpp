/*
 * Builds and drives the progressive comparison window: two file tables with path labels, a
 * findings table seen through a case-insensitive locale sort proxy, and two detail web views.
 * Choosing a summary replaces that side's file list, raises the side's generation, cancels any run
 * and clears the findings. Start copies both sides into a snapshot, records the generations in a
 * new Run held by m_run, and starts the engine with handlers that reach the window only through a
 * weak pointer to that Run. Each hand-over is first checked against m_run, then against the
 * current generations, before it marks files or adds findings. Selecting a finding renders its two
 * nodes through the query controller, and export writes the table's rows and visible columns in
 * their on-screen order.
 */
#include "window/comparison/diffdocument.h"

#include "diff/progressive/progressiverun.h"
#include "model/browseritem.h"
#include "model/elementkinds.h"
#include "model/elementnames.h"
#include "platform/alerts.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/querycontroller.h"
#include "window/common/documentwebview.h"
#include "window/common/exportpanels.h"
#include "window/common/filepanels.h"
#include "window/comparison/comparisonissues.h"
#include "window/comparison/findingstablemodel.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

// Sorts the findings' texts without regard to case, in the user's locale.
class FindingsSortProxy : public QSortFilterProxyModel
{
public:
    // The collator is built with no locale argument, so it takes the default locale; only its case
    // sensitivity is changed.
    explicit FindingsSortProxy(QObject *parent)
        : QSortFilterProxyModel(parent)
    {
        // Texts that differ only in case, such as "abc" and "ABC", compare equal, so neither
        // counts as less than the other.
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // Compares the display text of the sorted column. Numeric mode is left off, so "10" sorts
        // before "9".
        return m_collator.compare(left.data().toString(), right.data().toString()) < 0;
    }

private:
    QCollator m_collator;
};

// One Start: the engine's run and which choice of each side it read. Owned
// by the window.
struct DiffDocument::Run {
    // While m_run holds this Run, the engine's run stays alive; the handlers hold only a weak
    // pointer to the Run.
    std::shared_ptr<ProgressiveRun> comparison;
    // A copy of m_originalGeneration taken at Start. isOfPairShown compares it with the current
    // value to tell whether the Original side has been chosen again since.
    int originalGeneration = 0;
    int modifiedGeneration = 0;
};

namespace {

// Detail-page text for a finding that has no node on the Original side; the next line is the same
// for the Modified side.
const QString kNoItemOriginal = QStringLiteral("[NO REPRESENTATIVE ITEM - Original]");
const QString kNoItemModified = QStringLiteral("[NO REPRESENTATIVE ITEM - Modified]");
// Shown in both detail views when no finding is selected.
const QString kEmptyPage = QStringLiteral("<html></html>");

// The summary writes each report's link relative to its own folder, often
// as ".//Name_fmp12.xml": the file shows by its name, the tooltip gives the
// whole path.
QString reportFileName(const QString &link) { return QFileInfo(QDir::cleanPath(link)).fileName(); }

// An empty link gives an empty tooltip. With no summary path, the cleaned link is shown on its
// own. Otherwise the link is resolved against the summary's folder: summary "/data/A/Summary.xml"
// with link ".//Name_fmp12.xml" gives "/data/A/Name_fmp12.xml", in native separators.
QString reportPathForDisplay(const QString &summaryPath, const QString &link)
{
    if (link.isEmpty())
        return {};
    if (summaryPath.isEmpty())
        return QDir::cleanPath(link);
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(summaryPath).absoluteDir().filePath(link)));
}

// The table is created without a parent and is only reparented when titled() places it in a box.
// The first two columns get 200 px each, and the last column, Compared, stretches to fill the
// rest.
QTableView *makeFileTable(QStandardItemModel *model)
{
    model->setHorizontalHeaderLabels({ QStringLiteral("File"), QStringLiteral("Report"), QStringLiteral("Compared") });
    auto *table = new QTableView;
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 200);
    return table;
}

// The page is created with the view as its parent, so it is destroyed together with the view.
QelWebViewWithResize *makeDetailView(const QString &name)
{
    auto *view = new QelWebViewWithResize;
    view->setObjectName(name);
    // The pages show DDR text: no scripts, and a click on a link goes nowhere.
    auto *page = new DocumentWebPage([](const QUrl &, bool linkClicked) { return !linkClicked; }, view);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    view->setPage(page);
    return view;
}

// Stacks a bold heading, an optional extra widget and the content in a new box. The title is
// escaped first, so any markup in it shows as plain text. The content is given stretch 1, so it
// takes all the height left over.
QWidget *titled(const QString &title, QWidget *content, QWidget *parent, QWidget *extra = nullptr)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), box);
    layout->addWidget(heading);
    if (extra)
        layout->addWidget(extra);
    content->setParent(box);
    layout->addWidget(content, 1);
    return box;
}

} // namespace

DiffDocument::DiffDocument(QWidget *parent)
    : QMainWindow(parent)
    , m_queryController(QueryController::create())
{
    // Closing the window destroys it. m_run is the Run's only lasting owner, so after the window
    // is gone the handlers' weak pointers no longer lock.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DDR Diff Processor (Progressive)"));

    auto *central = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setContentsMargins(6, 6, 6, 6);

    auto *buttons = new QHBoxLayout;
    m_butChooseOriginal = new QPushButton(QStringLiteral("Choose Original…"), central);
    m_butChooseModified = new QPushButton(QStringLiteral("Choose Modified…"), central);
    m_butStart = new QPushButton(QStringLiteral("Start"), central);
    m_butCancel = new QPushButton(QStringLiteral("Cancel"), central);
    m_butExport = new QPushButton(QStringLiteral("Export CSV…"), central);
    // Cancel is only enabled during a run, and Export only once the table holds findings of the
    // pair shown.
    m_butCancel->setEnabled(false);
    m_butExport->setEnabled(false);
    m_progressBar = new QProgressBar(central);
    m_progressBar->setTextVisible(true);
    // Shows the count of handled tasks against the number of modified files, which Start sets as
    // the maximum.
    m_progressBar->setFormat(QStringLiteral("%v of %m files"));
    // The bar and the status label share the row and are shown one at a time: the bar during a
    // run, the label after it.
    m_progressBar->hide();
    m_statusLabel = new QLabel(central);
    buttons->addWidget(m_butChooseOriginal);
    buttons->addWidget(m_butChooseModified);
    buttons->addSpacing(12);
    buttons->addWidget(m_butStart);
    buttons->addWidget(m_butCancel);
    buttons->addWidget(m_progressBar, 1);
    buttons->addWidget(m_statusLabel, 1);
    buttons->addWidget(m_butExport);
    mainLayout->addLayout(buttons);

    m_splitViewFilesResults = new QSplitter(Qt::Vertical, central);
    m_splitViewFilesResults->setChildrenCollapsible(false);

    auto *files = new QSplitter(Qt::Horizontal, m_splitViewFilesResults);
    m_originalFilesModel = new QStandardItemModel(this);
    m_modifiedFilesModel = new QStandardItemModel(this);
    // These labels have no parent at first; titled() adds them to its layout, which reparents
    // them. Plain-text format makes a path containing '<' show exactly as written.
    m_originalPathLabel = new QLabel;
    m_modifiedPathLabel = new QLabel;
    for (QLabel *label : { m_originalPathLabel, m_modifiedPathLabel }) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
    }
    m_tableViewOriginalFiles = makeFileTable(m_originalFilesModel);
    m_tableViewModifiedFiles = makeFileTable(m_modifiedFilesModel);
    files->addWidget(titled(QStringLiteral("Original"), m_tableViewOriginalFiles, files, m_originalPathLabel));
    files->addWidget(titled(QStringLiteral("Modified"), m_tableViewModifiedFiles, files, m_modifiedPathLabel));
    m_splitViewFilesResults->addWidget(files);

    m_resultsModel = new FindingsTableModel(this);
    // The table shows the proxy, so any row index taken from the table must be mapped back with
    // mapToSource before it is used with m_resultsModel.
    m_arrangedResults = new FindingsSortProxy(this);
    m_arrangedResults->setSourceModel(m_resultsModel);
    m_resultsTable = new QTableView;
    m_resultsTable->setObjectName(QStringLiteral("tableViewResults"));
    m_resultsTable->setModel(m_arrangedResults);
    m_resultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultsTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsTable->setAlternatingRowColors(true);
    m_resultsTable->setWordWrap(false);
    m_resultsTable->verticalHeader()->hide();
    m_resultsTable->verticalHeader()->setDefaultSectionSize(20);
    m_resultsTable->horizontalHeader()->setSectionsMovable(true);
    m_resultsTable->horizontalHeader()->setStretchLastSection(true);
    m_resultsTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_resultsTable->setColumnWidth(0, 140);
    m_resultsTable->setColumnWidth(1, 150);
    m_resultsTable->setColumnWidth(2, 300);
    m_resultsTable->setSortingEnabled(true);
    // The findings read by file until the user sorts otherwise.
    m_resultsTable->sortByColumn(0, Qt::AscendingOrder);
    m_splitViewFilesResults->addWidget(titled(QStringLiteral("Findings"), m_resultsTable, m_splitViewFilesResults));

    m_detailSplit = new QSplitter(Qt::Horizontal, m_splitViewFilesResults);
    m_originalWebView = makeDetailView(QStringLiteral("originalWebView"));
    m_modifiedWebView = makeDetailView(QStringLiteral("modifiedWebView"));
    m_detailSplit->addWidget(titled(QStringLiteral("Original element"), m_originalWebView, m_detailSplit));
    m_detailSplit->addWidget(titled(QStringLiteral("Modified element"), m_modifiedWebView, m_detailSplit));
    m_splitViewFilesResults->addWidget(m_detailSplit);
    // Starting heights of the three panes: files, findings and details.
    m_splitViewFilesResults->setSizes({ 160, 300, 340 });
    mainLayout->addWidget(m_splitViewFilesResults, 1);
    setCentralWidget(central);

    connect(m_butChooseOriginal, &QPushButton::clicked, this, &DiffDocument::chooseOriginalClicked);
    connect(m_butChooseModified, &QPushButton::clicked, this, &DiffDocument::chooseModifiedClicked);
    connect(m_butStart, &QPushButton::clicked, this, &DiffDocument::startClicked);
    connect(m_butCancel, &QPushButton::clicked, this, &DiffDocument::cancelClicked);
    connect(m_butExport, &QPushButton::clicked, this, &DiffDocument::exportRequested);
    // Reacts to any change of selection, whether by mouse or keyboard, including the clearing done
    // by clearSelection.
    connect(m_resultsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { showSelectedFinding(); });
    connect(m_resultsTable, &QTableView::doubleClicked, this, &DiffDocument::doubleClickOnTableView);

    // Added to the window itself, so Ctrl+E works wherever the focus is. It is enabled and
    // disabled together with the Export button.
    m_exportAction = new QAction(QStringLiteral("Export Table as CSV…"), this);
    m_exportAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    m_exportAction->setEnabled(false);
    connect(m_exportAction, &QAction::triggered, this, &DiffDocument::exportRequested);
    addAction(m_exportAction);

    // Fills both tables from the empty lists and sets both labels to "No summary chosen".
    refreshFileTable(Side::Original);
    refreshFileTable(Side::Modified);
    resize(1100, 800);
}

DiffDocument::~DiffDocument()
{
    // Tasks not yet started stay unstarted; those running finish on the pool
    // and their hand-overs find no window.
    if (m_run)
        m_run->comparison->cancel();
}

// ---- choosing the summaries --------------------------------------------------

void DiffDocument::chooseOriginalClicked() { openSummaryPanel(Side::Original); }

void DiffDocument::chooseModifiedClicked() { openSummaryPanel(Side::Modified); }

void DiffDocument::openSummaryPanel(Side side)
{
    // The open panel calls back later. The QPointer turns null if the window has been closed and
    // deleted by then, and the callback then does nothing.
    QPointer<DiffDocument> self(this);
    showOpenPanel(
        this, { { QStringLiteral("xml"), QStringLiteral("XML") }, {}, {} }, [self, side](std::optional<QString> path) {
            if (self)
                self->chooseTargetXMLFile(side, path);
        });
}

void DiffDocument::chooseTargetXMLFile(Side side, const std::optional<QString> &path)
{
    if (!path) {
        qCDebug(lcApp) << "chooseTargetXMLFile -> No file path selected";
        // An empty path also sets the side's label back to "No summary chosen".
        setSideFiles(side, {}, {});
        return;
    }
    qCDebug(lcApp).noquote() << "chooseTargetXMLFile -> Path selected ->" << *path;
    QStringList summaryIssues;
    const std::optional<QList<ProgressiveFile>> summary = readComparisonSummary(*path, &summaryIssues);
    if (!summary) {
        showCancelAlert(QStringLiteral("Error..."),
            QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file."));
        setSideFiles(side, {}, {});
        return;
    }
    QList<SideFile> files;
    for (const ProgressiveFile &file : *summary)
        files.append({ file, false });
    setSideFiles(side, std::move(files), *path, std::move(summaryIssues));
}

// Raising the generation makes any run started earlier stale. A run that began at generations
// (1,1) no longer matches once a new Original choice makes them (2,1): its later hand-overs still
// move the progress bar, but their marks and findings are dropped. m_running is not reset here;
// finishComparison resets it when the cancelled run ends.
void DiffDocument::setSideFiles(Side side, QList<SideFile> files, const QString &path, QStringList summaryIssues)
{
    if (side == Side::Original) {
        m_originalFiles = std::move(files);
        m_summaryFilePathOriginal = path;
        m_summaryIssuesOriginal = std::move(summaryIssues);
        ++m_originalGeneration;
    } else {
        m_modifiedFiles = std::move(files);
        m_summaryFilePathModified = path;
        m_summaryIssuesModified = std::move(summaryIssues);
        ++m_modifiedGeneration;
    }
    // What was found, and the marks of what was paired, spoke of the pair
    // shown before: none of it stays under the new summary. A run of that
    // pair starts no more files, and what it still hands over is dropped.
    if (m_running && m_run)
        m_run->comparison->cancel();
    // The marks of both sides are cleared, even though only one side changed.
    for (QList<SideFile> *list : { &m_originalFiles, &m_modifiedFiles })
        for (SideFile &entry : *list)
            entry.processed = false;
    refreshFileTable(Side::Original);
    refreshFileTable(Side::Modified);
    m_resultsTable->clearSelection();
    m_resultsModel->clear();
    // Disables export until the next Start.
    setFindingsOfPairShown(false);
    m_statusLabel->clear();
}

bool DiffDocument::isOfPairShown(const Run &run) const
{
    return run.originalGeneration == m_originalGeneration && run.modifiedGeneration == m_modifiedGeneration;
}

void DiffDocument::setFindingsOfPairShown(bool on)
{
    m_findingsOfPairShown = on;
    m_butExport->setEnabled(on);
    m_exportAction->setEnabled(on);
}

// Rebuilds every row from scratch, and is called after each hand-over that marks files. The report
// column's tooltip is the full resolved path; every other cell's tooltip repeats its text.
void DiffDocument::refreshFileTable(Side side)
{
    QStandardItemModel *model = side == Side::Original ? m_originalFilesModel : m_modifiedFilesModel;
    const QList<SideFile> &list = files(side);
    const QString path = summaryPath(side);
    model->setRowCount(0);
    for (const SideFile &entry : list) {
        QList<QStandardItem *> row { new QStandardItem(entry.file.fileName),
            new QStandardItem(reportFileName(entry.file.fileLink)),
            new QStandardItem(entry.processed ? QStringLiteral("✓") : QString()) };
        for (QStandardItem *item : row)
            item->setToolTip(item->text());
        row.at(1)->setToolTip(reportPathForDisplay(path, entry.file.fileLink));
        model->appendRow(row);
    }
    QLabel *label = side == Side::Original ? m_originalPathLabel : m_modifiedPathLabel;
    label->setText(path.isEmpty() ? QStringLiteral("No summary chosen") : path);
}

const QList<DiffDocument::SideFile> &DiffDocument::files(Side side) const
{
    return side == Side::Original ? m_originalFiles : m_modifiedFiles;
}

QString DiffDocument::summaryPath(Side side) const
{
    return side == Side::Original ? m_summaryFilePathOriginal : m_summaryFilePathModified;
}

// ---- the run -------------------------------------------------------------------

void DiffDocument::startClicked()
{
    // The Start button is already disabled during a run; this check also stops calls made
    // directly.
    if (m_running)
        return;
    const QString bullets(35, QChar(0x2022));
    qCDebug(lcApp).noquote() << bullets << "startClicked - START";

    // The run reads this copy of the paths, issues and file lists, so choices made after Start
    // never change what it compares. Each run's files go in order, so an index the engine hands
    // back matches the window's lists while the generations still match.
    auto snapshot = std::make_shared<ProgressiveSnapshot>();
    snapshot->originalSummaryPath = m_summaryFilePathOriginal;
    snapshot->modifiedSummaryPath = m_summaryFilePathModified;
    snapshot->originalSummaryIssues = m_summaryIssuesOriginal;
    snapshot->modifiedSummaryIssues = m_summaryIssuesModified;
    // Every run starts from no marks: a file is marked when this run pairs it.
    for (SideFile &entry : m_originalFiles) {
        entry.processed = false;
        snapshot->originalFiles.append(entry.file);
    }
    for (SideFile &entry : m_modifiedFiles) {
        entry.processed = false;
        snapshot->modifiedFiles.append(entry.file);
    }
    refreshFileTable(Side::Original);
    refreshFileTable(Side::Modified);
    auto run = std::make_shared<Run>();
    run->originalGeneration = m_originalGeneration;
    run->modifiedGeneration = m_modifiedGeneration;
    // Replacing m_run makes an earlier Run stale: its handlers either fail to lock or fail the run
    // != m_run check.
    m_run = run;
    m_running = true;
    m_cancelledRun = false;

    m_butStart->setEnabled(false);
    m_butCancel->setEnabled(true);
    m_resultsTable->clearSelection();
    m_resultsModel->clear();
    // Export is enabled as soon as the run starts, while the table is still empty, because the
    // findings about to arrive belong to the pair shown.
    setFindingsOfPairShown(true);
    // Each pairDone or skipped hand-over adds one. Finish then jumps to the maximum: with 5
    // modified files, 2 done and then a cancel, the bar ends at 5 of 5.
    const int count = int(snapshot->modifiedFiles.size());
    m_progressBar->setRange(0, count);
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_statusLabel->hide();

    const std::weak_ptr<Run> weakRun = run;
    ProgressiveRun::Handlers handlers;
    handlers.pairDone = [this, weakRun](qsizetype modifiedIndex, const ProgressivePairResult &pair) {
        if (const std::shared_ptr<Run> current = weakRun.lock())
            applyPairResult(current, modifiedIndex, pair);
    };
    handlers.skipped = [this, weakRun] {
        if (const std::shared_ptr<Run> current = weakRun.lock())
            noteSkippedTask(current);
    };
    handlers.finished = [this, weakRun](const ProgressiveRunEnd &end) {
        if (const std::shared_ptr<Run> current = weakRun.lock())
            finishComparison(current, end);
    };
    // The hook is copied at Start, so a hook set later only applies to the next run.
    handlers.beforeEachTask = m_beforeEachTask;
    // The handlers run only while this window lives.
    run->comparison = ProgressiveRun::start(snapshot, this, std::move(handlers));
    // elapsed() is divided by 1000 so it is logged in seconds, as the finish message also states.
    qCDebug(lcApp).noquote() << bullets
                             << QStringLiteral("startClicked - DONE (%1)").arg(run->comparison->elapsed() / 1000.0);
}

void DiffDocument::cancelClicked()
{
    // Only the running comparison: files not yet started are left out of it.
    if (m_running && m_run)
        m_run->comparison->cancel();
}

void DiffDocument::applyPairResult(
    const std::shared_ptr<Run> &run, qsizetype modifiedIndex, const ProgressivePairResult &pair)
{
    // The hand-over belongs to a run this window has since replaced.
    if (run != m_run)
        return;
    // Progress counts before the generation check, so even a run that has gone stale still moves
    // the bar toward its end.
    m_progressBar->setValue(m_progressBar->value() + 1);
    // A summary chosen since: the pair's findings and marks belong to
    // summaries no longer shown.
    if (!isOfPairShown(*run))
        return;
    // The index check keeps a hand-over from reaching past the end of the list.
    if (pair.modifiedMatched && modifiedIndex < m_modifiedFiles.size()) {
        m_modifiedFiles[modifiedIndex].processed = true;
        refreshFileTable(Side::Modified);
    }
    // One modified file can be paired with several originals, and each one is marked.
    if (!pair.matchedOriginals.isEmpty()) {
        for (qsizetype original : pair.matchedOriginals)
            if (original < m_originalFiles.size())
                m_originalFiles[original].processed = true;
        refreshFileTable(Side::Original);
    }
    // Findings go in in arrival order; the table shows them through the proxy.
    m_resultsModel->append(pair.findings);
}

void DiffDocument::noteSkippedTask(const std::shared_ptr<Run> &run)
{
    if (run != m_run)
        return;
    // A skipped task counts toward progress like a finished pair.
    m_progressBar->setValue(m_progressBar->value() + 1);
}

void DiffDocument::finishComparison(const std::shared_ptr<Run> &run, const ProgressiveRunEnd &end)
{
    if (run != m_run)
        return;
    // Read through wasCancelled() after the run ends.
    m_cancelledRun = end.cancelled;
    const bool shown = isOfPairShown(*run);
    if (shown) {
        m_resultsModel->append(end.closingFindings);
        // The count is taken after the closing findings have been added, so it covers every
        // finding of the run.
        m_statusLabel->setText(progressiveRunStatusText(end, m_resultsModel->rowCount()));
    } else {
        m_statusLabel->clear();
    }
    m_progressBar->setValue(m_progressBar->maximum());
    // Cleared before the delayed step: if Start is pressed again within 250 ms, m_running is true
    // once more, and that step leaves the new run's bar in place.
    m_running = false;
    m_butStart->setEnabled(true);
    m_butCancel->setEnabled(false);
    qCDebug(lcApp).noquote() << QStringLiteral("comparison finished in %1 s").arg(run->comparison->elapsed() / 1000.0);
    const QPointer<DiffDocument> self(this);
    Dispatch::runOnMainAfter(250, [self] {
        if (!self || self->m_running)
            return;
        self->m_progressBar->hide();
        self->m_statusLabel->show();
    });
    // What reading the summaries said, what the loader said of a report
    // (read in recovery mode, or refused) and the pairs left out, in the
    // words of the section comparison.
    if (shown)
        showComparisonIssues(end.issues);
    // Emitted whether or not the run still matches the summaries shown.
    Q_EMIT comparisonFinished();
}

QString DiffDocument::statusText() const { return m_statusLabel->text(); }

const BrokenNodeMatchList &DiffDocument::results() const { return m_resultsModel->findings(); }

// Walks the proxy row by row and maps each row to its source finding, so the list follows the
// user's current sort.
BrokenNodeMatchList DiffDocument::arrangedResults() const
{
    BrokenNodeMatchList arranged;
    arranged.reserve(m_arrangedResults->rowCount());
    for (int row = 0; row < m_arrangedResults->rowCount(); ++row)
        arranged.append(
            m_resultsModel->findingAt(m_arrangedResults->mapToSource(m_arrangedResults->index(row, 0)).row()));
    return arranged;
}

// ---- the detail panes -------------------------------------------------------------

void DiffDocument::showSelectedFinding()
{
    // With extended selection several rows can be selected, but only the first one is shown.
    const QModelIndexList rows = m_resultsTable->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        // Also runs when a clear of the model or the selection removes every selected row, so the
        // panes never go on showing a finding that is gone.
        m_originalHTML = kEmptyPage;
        m_modifiedHTML = kEmptyPage;
        m_originalWebView->setHtmlContent(kEmptyPage);
        m_modifiedWebView->setHtmlContent(kEmptyPage);
        m_originalWebView->refresh();
        m_modifiedWebView->refresh();
        return;
    }
    const BrokenNodeMatchPtr finding = m_resultsModel->findingAt(m_arrangedResults->mapToSource(rows.first()).row());
    // A null finding leaves both panes as they were.
    if (!finding)
        return;
    setSidePage(Side::Original, finding);
    setSidePage(Side::Modified, finding);
}

void DiffDocument::setSidePage(Side side, const BrokenNodeMatchPtr &finding)
{
    if (!finding)
        return;
    // The Original pane shows the finding's source node; the Modified pane shows its destination
    // node.
    const XmlNode &node = side == Side::Original ? finding->sourceNode() : finding->destinationNode();
    QString html;
    if (!node.isNull()) {
        const XMLQueryType code = queryTypeForNode(node);
        const BrowserItemPtr item
            = BrowserItem::create(buildBrowserItemNameForNode(node, code), code, node, m_queryController);
        // Detail data is pulled before the sidebar HTML is built from the item, and the item is
        // then marked as already pulled.
        item->detailData = m_queryController->detailDataForBrowserItem(*item);
        item->detailText = m_queryController->sidebarHTMLForBrowserItem(*item);
        item->detailsPulled = true;
        html = item->detailText;
    } else {
        html = side == Side::Original ? kNoItemOriginal : kNoItemModified;
    }
    QelWebViewWithResize *view = side == Side::Original ? m_originalWebView : m_modifiedWebView;
    (side == Side::Original ? m_originalHTML : m_modifiedHTML) = html;
    view->setHtmlContent(html);
    view->refresh();
}

void DiffDocument::doubleClickOnTableView(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The panes may have been dragged shut: open them again.
    const QList<int> sizes = m_splitViewFilesResults->sizes();
    // Half of the findings pane goes to the detail pane, keeping the total height: {160, 300, 40}
    // becomes {160, 150, 190}.
    if (sizes.size() == 3 && sizes.at(2) < 120)
        m_splitViewFilesResults->setSizes({ sizes.at(0), sizes.at(1) / 2, sizes.at(1) / 2 + sizes.at(2) });
    showSelectedFinding();
}

// ---- export ---------------------------------------------------------------------

QString DiffDocument::csvTextForTableView() const
{
    // The shown columns in the order the user has arranged them.
    const QHeaderView *header = m_resultsTable->horizontalHeader();
    QList<FindingColumn> columns;
    // Goes by visual position, so a column the user dragged to the front is written first. Hidden
    // columns, and sections beyond the model's column list, are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical) || logical >= m_resultsModel->columns().size())
            continue;
        columns.append(m_resultsModel->columns().at(logical));
    }
    return findingsCSV(arrangedResults(), columns);
}

void DiffDocument::exportRequested()
{
    // The Export button and Ctrl+E are disabled in this state; this check also stops direct calls.
    if (!m_findingsOfPairShown)
        return;
    // The text is saved as UTF-8 bytes, with "Export.CSV" as the suggested name.
    saveExportBytes(this, QStringLiteral("Export.CSV"), csvTextForTableView().toUtf8());
}

void DiffDocument::exportHTMLRequested()
{
    showCancelAlert(QStringLiteral("Error"), QStringLiteral("This feature should not be available from here."));
}

} // namespace vantrel
