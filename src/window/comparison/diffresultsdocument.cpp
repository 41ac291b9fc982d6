/*
 * A main window that runs one section comparison and shows its results in a lazily filled outline.
 * The caller sets the public inputs and the file rows, then calls runDiffComparator. That call
 * copies the inputs into the pending comparator, hands it to DiffComparisonRun and disables the
 * outline. Progress and completion come back through a QPointer, so a window that has been deleted
 * ignores them. finishComparison keeps the finished comparator, marks pairs that were not compared
 * and sums up the counts; after that, expansions go through expand to m_outline, and the row
 * buttons copy to the pasteboard or open an organization diff computed off the main thread under a
 * shared mutex.
 */
#include "window/comparison/diffresultsdocument.h"

#include "diff/diffcomparisonrun.h"
#include "diff/organizationdiff.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "window/common/outlineexpansion.h"
#include "window/common/qtpasteboard.h"
#include "window/common/windowplacement.h"
#include "window/comparison/comparisonissues.h"
#include "window/comparison/diffdisplaydocument.h"
#include "window/comparison/diffoutlineitemmodel.h"
#include "window/comparison/diffrowbuttonsdelegate.h"
#include "window/comparison/diffrowcopy.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

DiffResultsDocument::DiffResultsDocument(QWidget *parent)
    : QMainWindow(parent)
    , m_pendingComparator(std::make_unique<DiffComparator>())
{
    // Closing deletes the window, and the destructor cancels a run still going.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DDR Comparison Results"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    // The status line: the run's progress, then what it found; a copy says
    // so there for a while, over the count.
    m_progressBar = new QProgressBar(this);
    // A 0..0 range shows a busy indicator until a progress callback supplies a total.
    m_progressBar->setRange(0, 0);
    m_progressBar->hide();
    m_statusLabel = new QLabel(this);
    // Plain text, so failure messages and run notes are never read as rich text.
    m_statusLabel->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(m_progressBar, 1);
    statusBar()->addWidget(m_statusLabel, 1);

    // A file or section row knows its rows from the engine's list at little
    // cost; an element's differences are worked out only when it is opened.
    m_model = new DiffOutlineItemModel(
        [this](const DiffBrowserItemPtr &row) -> const DiffBrowserItemList & { return expand(row); },
        [this](const DiffBrowserItem &row) { return m_comparator && row.type == ChangeType::None; }, this);
    // The KnownEarly lambda above asks rows with ChangeType None early, but only once m_comparator
    // is set. Before that, every non-leaf row shows an arrow.
    m_outlineView = new QTreeView(central);
    m_outlineView->setObjectName(QStringLiteral("diffBrowserOutlineView"));
    m_outlineView->setModel(m_model);
    m_outlineView->setUniformRowHeights(true);
    m_outlineView->setAlternatingRowColors(true);
    m_outlineView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outlineView->header()->setStretchLastSection(true);
    m_outlineView->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_outlineView->setColumnWidth(DiffOutlineItemModel::NameColumn, 520);
    m_outlineView->setColumnWidth(DiffOutlineItemModel::ChangeColumn, 80);
    m_outlineView->setColumnWidth(DiffOutlineItemModel::FileColumn, 150);
    m_outlineView->setColumnWidth(DiffOutlineItemModel::SectionColumn, 120);
    auto *buttons = new DiffRowButtonsDelegate(
        m_model,
        [this](const DiffBrowserItemPtr &row, DiffRowButtonsDelegate::Button button) {
            // CopyObject goes to butCopyObjectClicked; any other button copies contents.
            if (button == DiffRowButtonsDelegate::Button::CopyObject)
                butCopyObjectClicked(row);
            else
                butCopyContentsClicked(row);
        },
        this);
    // The model gives the actions column no data; this delegate draws and handles the row buttons
    // there.
    m_outlineView->setItemDelegateForColumn(DiffOutlineItemModel::ActionsColumn, buttons);
    m_buttons = buttons;
    // The filter sees the view's key presses before QTreeView does (see eventFilter).
    m_outlineView->installEventFilter(this);
    // A shortened row keeps its whole text at hand.
    auto *copyText = new QAction(QStringLiteral("Copy Text"), m_outlineView);
    copyText->setShortcut(QKeySequence::Copy);
    // The shortcut works only while focus is in the outline or its children, so Copy pressed
    // elsewhere is not taken.
    copyText->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyText, &QAction::triggered, this, &DiffResultsDocument::copySelectedRowTexts);
    m_outlineView->addAction(copyText);
    // The view's actions become its context menu, so Copy Text also appears on right click.
    m_outlineView->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(m_outlineView, 1);
    setCentralWidget(central);

    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DiffResultsDocument::selectionChanged);
    // When the current row changes, any focused row button is dropped and the viewport is
    // repainted, so the buttons are drawn again without that focus.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        m_buttons->clearFocusedButton();
        m_outlineView->viewport()->update();
    });
    resize(1100, 760);
}

bool DiffResultsDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_outlineView && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The tree's own expand-all opens only the rows filled already.
        if (key->key() == Qt::Key_Asterisk && m_outlineView->currentIndex().isValid()) {
            expandAllBelow(m_outlineView->currentIndex());
            // Returning true consumes the key, so QTreeView does not also run its own "*"
            // handling.
            return true;
        }
        // Tab reaches the row buttons before the widget's own focus chain does.
        if (m_buttons->handleKey(m_outlineView, key))
            return true;
    }
    // Everything else is handled by the base class.
    return QMainWindow::eventFilter(watched, event);
}

DiffResultsDocument::~DiffResultsDocument()
{
    if (m_run)
        m_run->cancel();
}

void DiffResultsDocument::setDiffBrowserItemArray(const DiffBrowserItemList &fileRows)
{
    // Kept so finishComparison can mark the rows of pairs that were not compared and count the
    // pairs.
    m_fileRows = fileRows;
    m_model->setFileRows(fileRows);
}

QString DiffResultsDocument::statusText() const { return m_statusLabel->text(); }

QString DiffResultsDocument::statusMessage() const { return statusBar()->currentMessage(); }

void DiffResultsDocument::expandAllBelow(const QModelIndex &index)
{
    // The fill runs synchronously and may be long; the restore pairs with this override.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vantrel::expandAllBelow(m_outlineView, index);
    QApplication::restoreOverrideCursor();
}

void DiffResultsDocument::sayInStatusLine(const QString &text)
{
    // The message covers the label for kStatusMessageMs (5000 ms); after that, statusMessage is
    // empty again.
    statusBar()->showMessage(text, kStatusMessageMs);
}

void DiffResultsDocument::runDiffComparator()
{
    if (!m_pendingComparator || m_running)
        return;
    m_pendingComparator->arrayOriginalFiles = arrayOriginalFiles;
    m_pendingComparator->arrayModifiedFiles = arrayModifiedFiles;
    m_pendingComparator->diffFileArray = diffFileArray;
    m_pendingComparator->diffSections = diffSections;
    m_pendingComparator->diffMatch = diffMatch;
    m_pendingComparator->loadReasons = loadReasons;
    m_pendingComparator->originalSummaryPath = originalSummaryPath;
    m_pendingComparator->modifiedSummaryPath = modifiedSummaryPath;
    // The outline keeps the same section list the comparator gets.
    m_outline.diffSections = diffSections;
    m_running = true;
    // While the run lasts, the view is disabled and expand adds nothing, because the engine's rows
    // do not exist yet.
    m_outlineView->setEnabled(false);
    m_progressBar->setRange(0, 0);
    m_progressBar->setFormat(QStringLiteral("Comparing…"));
    m_progressBar->show();
    m_statusLabel->setText(QStringLiteral("Comparing…"));
    // The QPointer becomes null when the window is deleted, so each callback checks it before
    // touching widgets.
    const QPointer<DiffResultsDocument> self(this);
    // The comparator is moved away; m_pendingComparator is null from here on.
    m_run = DiffComparisonRun::start(
        std::move(m_pendingComparator),
        [self](int done, int total, const QString &stage) {
            if (!self)
                return;
            // Example: done 3, total 10 and stage "Scripts" give a bar at 30% reading "Scripts
            // (30%)".
            self->m_progressBar->setRange(0, total);
            self->m_progressBar->setValue(done);
            self->m_progressBar->setFormat(stage + QStringLiteral(" (%p%)"));
            self->m_statusLabel->setText(stage);
        },
        [self](std::shared_ptr<DiffComparator> comparator) {
            // A null comparator reaches finishComparison as the cancelled case.
            if (self)
                self->finishComparison(std::move(comparator));
        });
}

void DiffResultsDocument::finishComparison(std::shared_ptr<DiffComparator> comparator)
{
    m_running = false;
    // Releasing the run handle means the destructor will not cancel a finished run.
    m_run.reset();
    m_progressBar->hide();
    m_outlineView->setEnabled(true);
    // On failure, m_comparator stays null, so organizationDiff returns nullptr and no row is asked
    // early.
    if (comparator && comparator->runOutcome == DiffRunOutcome::Failed) {
        m_statusLabel->setText(comparator->runFailure);
    } else if (comparator) {
        m_comparator = std::move(comparator);
        m_outline.resultItems = m_comparator->diffResultBrowserItems;
        // Only Add, Delete and Edit rows are counted. Example: Add, Add, Edit gives "1 changed, 2
        // created, 0 deleted".
        qsizetype added = 0, deleted = 0, changed = 0;
        for (const DiffBrowserItemPtr &item : std::as_const(m_outline.resultItems)) {
            added += item->type == ChangeType::Add;
            deleted += item->type == ChangeType::Delete;
            changed += item->type == ChangeType::Edit;
        }
        // A pair that was not compared is marked on its file row and opens
        // on nothing.
        qsizetype notCompared = 0;
        for (const DiffComparisonItem &pair : std::as_const(m_comparator->diffFileArray)) {
            if (!pair.notCompared)
                continue;
            ++notCompared;
            for (const DiffBrowserItemPtr &row : std::as_const(m_fileRows)) {
                // Matched by the original file name, so every file row with that name is marked.
                if (row->fileName == pair.nameOriginal) {
                    row->section = QStringLiteral("Not compared");
                    // A leaf makes hasChildren and canFetchMore false: the row shows no arrow and
                    // is never expanded.
                    row->isLeaf = true;
                }
            }
        }
        if (notCompared > 0)
            m_model->setFileRows(m_fileRows);
        // The pair count is the number of file rows minus those not compared.
        QString status = QStringLiteral("%1 file pairs compared: %2 changed, %3 created, %4 deleted elements.")
                             .arg(m_fileRows.size() - notCompared)
                             .arg(changed)
                             .arg(added)
                             .arg(deleted);
        if (notCompared > 0)
            status += QStringLiteral(" %1 file pairs could not be compared.").arg(notCompared);
        for (const QString &note : std::as_const(m_comparator->runNotes))
            status += u' ' + note;
        m_statusLabel->setText(status);
        // The one file pair opens on its sections.
        if (m_fileRows.size() == 1)
            m_outlineView->expand(m_model->index(0, 0));
        // The load issues come first, then the run's own issues.
        showComparisonIssues(loadIssues + m_comparator->runIssues);
    } else {
        m_statusLabel->setText(QStringLiteral("The comparison was cancelled."));
    }
    // Emitted in all three outcomes: failed, done and cancelled.
    Q_EMIT comparisonFinished();
}

// Returns the row's own children list by reference; the model reads it while appending nodes, and
// again when hasChildren asks early.
const DiffBrowserItemList &DiffResultsDocument::expand(const DiffBrowserItemPtr &row)
{
    // Nothing below the file rows exists before the engine's rows do.
    if (!m_running)
        m_outline.expand(*row);
    // While the run lasts, this returns whatever the row already holds, unchanged.
    return row->children;
}

void DiffResultsDocument::selectionChanged()
{
    // Only the first selected row is recorded.
    const QModelIndexList rows = m_outlineView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // itemAt returns null for an invalid index, so nothing is recorded then.
    if (DiffBrowserItemPtr item = m_model->itemAt(rows.first())) {
        m_lastSelected = item;
        qCDebug(lcDiff).noquote() << "Selected ->" << item->section << changeTypeRawValue(item->type) << item->name;
    }
}

void DiffResultsDocument::copySelectedRowTexts()
{
    // Asks for column 0 so FullTextRole gives each row's whole name, not its shortened display.
    QModelIndexList rows = m_outlineView->selectionModel()->selectedRows(DiffOutlineItemModel::NameColumn);
    // With nothing selected, the current row is copied instead.
    if (rows.isEmpty() && m_outlineView->currentIndex().isValid())
        rows.append(m_outlineView->currentIndex().siblingAtColumn(DiffOutlineItemModel::NameColumn));
    if (rows.isEmpty())
        return;
    QStringList texts;
    for (const QModelIndex &row : std::as_const(rows))
        texts.append(row.data(DiffOutlineItemModel::FullTextRole).toString());
    PasteboardContents contents;
    // One row per line, in the order the selection model lists them.
    contents.string = texts.join(u'\n');
    systemPasteboard().writeContents(contents);
    sayInStatusLine(texts.size() == 1 ? QStringLiteral("The text of 1 row copied.")
                                      : QStringLiteral("The text of %1 rows copied.").arg(texts.size()));
}

void DiffResultsDocument::butCopyObjectClicked(const DiffBrowserItemPtr &row)
{
    if (!row)
        return;
    // The button's title decides what it does: "Copy Object" copies, and any other title opens the
    // organization diff.
    if (row->copyObjectButtonTitle() == QLatin1String("Copy Object")) {
        if (const std::optional<PasteboardContents> contents = diffRowClipboardContents(*row, DiffRowCopy::Object))
            systemPasteboard().writeContents(*contents);
        // The status line is set even when no contents were produced; the status text function
        // words that case.
        sayInStatusLine(diffRowCopyStatusText(*row, DiffRowCopy::Object));
        return;
    }
    organizationDiff(row);
}

void DiffResultsDocument::butCopyContentsClicked(const DiffBrowserItemPtr &row)
{
    if (!row)
        return;
    if (const std::optional<PasteboardContents> contents = diffRowClipboardContents(*row, DiffRowCopy::Contents))
        systemPasteboard().writeContents(*contents);
    sayInStatusLine(diffRowCopyStatusText(*row, DiffRowCopy::Contents));
}

DiffDisplayDocument *DiffResultsDocument::organizationDiff(const DiffBrowserItemPtr &scriptsRow)
{
    // Before a successful run there is no comparator, so no window opens.
    if (!scriptsRow || !m_comparator)
        return nullptr;
    // The window has no parent. It is shown and announced before its contents exist, and it is
    // filled later on the main thread.
    auto *display = new DiffDisplayDocument;
    display->setWindowTitle(QStringLiteral("Script Organization: ") + scriptsRow->fileName);
    placeOnScreen(display);
    display->show();
    Q_EMIT displayOpened(display);
    // The pair of the file row the scripts row sits under.
    const XmlNode original = scriptsRow->xmlNodeOrig;
    const XmlNode modified = scriptsRow->xmlNodeMod;
    const QPointer<DiffDisplayDocument> target(display);
    DispatchGroup group;
    // The comparator and mutex are captured as shared pointers, and the nodes by value, so the
    // task can finish even after this window closes. The lock holds other threads off the
    // comparator while it works.
    group.async([comparator = m_comparator, mutex = m_comparatorMutex, original, modified, target] {
        OrganizationDiff result;
        {
            const std::lock_guard lock(*mutex);
            result = vantrel::organizationDiff(*comparator, original, modified);
        }
        // The result moves to the main thread. The target is null there if the display window was
        // closed meanwhile.
        Dispatch::runOnMain([target, result = std::move(result)]() mutable {
            if (target)
                target->setOrganizationDiff(std::move(result));
        });
    });
    // Returned while the result is still being computed.
    return display;
}

} // namespace vantrel
