#pragma once

#include "diff/diffcomparator.h"
#include "diff/diffoutline.h"

#include <QtCore/QList>
#include <QtWidgets/QMainWindow>

#include <memory>
#include <mutex>

class QLabel;
class QProgressBar;
class QTreeView;

namespace vantrel {

class DiffComparisonRun;
class DiffDisplayDocument;
class DiffOutlineItemModel;
class DiffRowButtonsDelegate;

// The window of one section comparison: the comparison list hands it the
// files, pairs, sections and match rule of the compared rows, and the run
// goes on the pool with its progress shown. The outline lists a row per file
// pair, its sections, the changed, deleted and created elements, and the
// differences of a changed element, each level made on its first expansion.
// The scripts row's "Organization Diff" lines up that pair's script catalogs
// in a side-by-side window.
class DiffResultsDocument : public QMainWindow
{
    Q_OBJECT
public:
    explicit DiffResultsDocument(QWidget *parent = nullptr);
    ~DiffResultsDocument() override;

    // Inputs, set before runDiffComparator.
    XMLFileDataList arrayOriginalFiles;
    XMLFileDataList arrayModifiedFiles;
    QList<DiffSection> diffSections;
    DiffMatchType diffMatch = DiffMatchType::none;
    QList<DiffComparisonItem> diffFileArray;
    // Why files kept no report, as their loads said.
    XMLFileLoadReasons loadReasons;
    // What reading each summary said (a report listed a second time) and the
    // loads' issue lines of the compared files (a report read in recovery
    // mode, or refused), each side's in turn (see comparedFilesIssueLines),
    // said with the run's own issues.
    QStringList loadIssues;
    // The two summaries, when known: the same one on both sides is said.
    QString originalSummaryPath;
    QString modifiedSummaryPath;
    void setDiffBrowserItemArray(const DiffBrowserItemList &fileRows);
    const DiffBrowserItemList &diffBrowserItemArray() const { return m_fileRows; }

    // Starts the comparison on the pool; the outline opens when it is done.
    void runDiffComparator();
    bool isRunning() const { return m_running; }
    // The engine's rows once the run is done.
    const DiffBrowserItemList &resultItems() const { return m_outline.resultItems; }

    // The children of a row, computed on its first expansion.
    const DiffBrowserItemList &expand(const DiffBrowserItemPtr &row);
    DiffBrowserItemPtr lastSelectedRealObject() const { return m_lastSelected; }

    // The row buttons: "Copy Object" and "Copy Contents" put the row's
    // element, or its fields, steps or objects, on the clipboard as FileMaker
    // takes them; "Organization Diff" of a scripts row compares that pair's
    // catalogs.
    void butCopyObjectClicked(const DiffBrowserItemPtr &row);
    void butCopyContentsClicked(const DiffBrowserItemPtr &row);
    DiffDisplayDocument *organizationDiff(const DiffBrowserItemPtr &scriptsRow);
    // Puts the whole texts of the selected rows (or the current one) on the
    // pasteboard, one a line: rows show long sentences shortened.
    void copySelectedRowTexts();

    QTreeView *outlineView() const { return m_outlineView; }
    DiffOutlineItemModel *outlineModel() const { return m_model; }
    QString statusText() const;
    // What the status line says for a while after a copy; empty otherwise.
    QString statusMessage() const;
    static constexpr int kStatusMessageMs = 5000;
    // Opens the row and everything below it, filling each level on the way:
    // the outline's "*" key.
    void expandAllBelow(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void comparisonFinished();
    void displayOpened(DiffDisplayDocument *display);

private:
    void finishComparison(std::shared_ptr<DiffComparator> comparator);
    void selectionChanged();
    void sayInStatusLine(const QString &text);

    std::unique_ptr<DiffComparator> m_pendingComparator;
    std::shared_ptr<DiffComparator> m_comparator;
    // The comparator serves one thread at a time once its run is over.
    std::shared_ptr<std::mutex> m_comparatorMutex = std::make_shared<std::mutex>();
    std::shared_ptr<DiffComparisonRun> m_run;
    DiffOutline m_outline;
    DiffBrowserItemList m_fileRows;
    DiffBrowserItemPtr m_lastSelected;
    bool m_running = false;

    DiffOutlineItemModel *m_model = nullptr;
    DiffRowButtonsDelegate *m_buttons = nullptr;
    QTreeView *m_outlineView = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLabel = nullptr;
};

} // namespace vantrel
