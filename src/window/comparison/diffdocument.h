#pragma once

#include "diff/progressive/progressivecomparison.h"
#include "diff/progressive/progressiverun.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;
class QStandardItemModel;

namespace vantrel {

class QueryController;
class QelWebViewWithResize;
class FindingsTableModel;

// The progressive comparison window of an original and a modified DDR: one
// summary chosen per side, Start compares every modified database file with
// the original of the same name on the global pool, one task per file, and
// the findings arrive in the results table pair by pair. A selected finding
// shows its original and its modified element as two detail pages.
class DiffDocument : public QMainWindow
{
    Q_OBJECT
public:
    enum class Side { Original, Modified };

    // One database file of a side, with whether the last run found it a partner.
    struct SideFile {
        ProgressiveFile file;
        bool processed = false;
    };

    explicit DiffDocument(QWidget *parent = nullptr);
    ~DiffDocument() override;

    // Actions of the window's buttons and commands.
    void chooseOriginalClicked();
    void chooseModifiedClicked();
    void startClicked();
    void cancelClicked();
    void exportRequested();
    void exportHTMLRequested();

    // The chooser's end: no path clears the side; a file that is not a DDR
    // summary is refused with an alert and clears the side as well. Either
    // way the findings of the pair shown before go, with their marks, and a
    // run of that pair is cancelled.
    void chooseTargetXMLFile(Side side, const std::optional<QString> &path);

    bool isRunning() const { return m_running; }
    bool wasCancelled() const { return m_cancelledRun; }
    const QList<SideFile> &files(Side side) const;
    QString summaryPath(Side side) const;
    // Every finding of the current run, in arrival order.
    const BrokenNodeMatchList &results() const;
    // The findings in the results table's order.
    BrokenNodeMatchList arrangedResults() const;
    // The CSV text of the results table as it stands.
    QString csvTextForTableView() const;
    // Whether the table holds the findings of a run of the two summaries
    // shown: only then is there anything to export.
    bool canExport() const { return m_findingsOfPairShown; }
    // Shows the selected finding's two sides in the detail panes.
    void showSelectedFinding();

    QTableView *resultsTable() const { return m_resultsTable; }
    // A side's files: name, report, and a mark once a run paired it.
    QTableView *fileTable(Side side) const
    {
        return side == Side::Original ? m_tableViewOriginalFiles : m_tableViewModifiedFiles;
    }
    QProgressBar *progressBar() const { return m_progressBar; }
    QPushButton *startButton() const { return m_butStart; }
    QPushButton *cancelButton() const { return m_butCancel; }
    QPushButton *exportButton() const { return m_butExport; }
    QelWebViewWithResize *originalWebView() const { return m_originalWebView; }
    QelWebViewWithResize *modifiedWebView() const { return m_modifiedWebView; }
    QString originalPageHTML() const { return m_originalHTML; }
    QString modifiedPageHTML() const { return m_modifiedHTML; }
    QString statusText() const;

    // Runs on the worker before each task looks at the cancel flag; tests
    // hold the tasks with it.
    void setBeforeEachTask(std::function<void()> hook) { m_beforeEachTask = std::move(hook); }

Q_SIGNALS:
    // After a run's last hand-over, whether it ran to the end or was cancelled.
    void comparisonFinished();

private:
    struct Run;

    void openSummaryPanel(Side side);
    void setSideFiles(Side side, QList<SideFile> files, const QString &path, QStringList summaryIssues = {});
    void refreshFileTable(Side side);
    void applyPairResult(const std::shared_ptr<Run> &run, qsizetype modifiedIndex, const ProgressivePairResult &pair);
    void noteSkippedTask(const std::shared_ptr<Run> &run);
    void finishComparison(const std::shared_ptr<Run> &run, const ProgressiveRunEnd &end);
    void setSidePage(Side side, const BrokenNodeMatchPtr &finding);
    bool isOfPairShown(const Run &run) const;
    void setFindingsOfPairShown(bool on);
    void doubleClickOnTableView(const QModelIndex &index);

    QSplitter *m_splitViewFilesResults = nullptr;
    QTableView *m_tableViewOriginalFiles = nullptr;
    QTableView *m_tableViewModifiedFiles = nullptr;
    QStandardItemModel *m_originalFilesModel = nullptr;
    QStandardItemModel *m_modifiedFilesModel = nullptr;
    QLabel *m_originalPathLabel = nullptr;
    QLabel *m_modifiedPathLabel = nullptr;
    QTableView *m_resultsTable = nullptr;
    FindingsTableModel *m_resultsModel = nullptr;
    QSortFilterProxyModel *m_arrangedResults = nullptr;
    QSplitter *m_detailSplit = nullptr;
    QelWebViewWithResize *m_originalWebView = nullptr;
    QelWebViewWithResize *m_modifiedWebView = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_butStart = nullptr;
    QPushButton *m_butCancel = nullptr;
    QPushButton *m_butChooseOriginal = nullptr;
    QPushButton *m_butChooseModified = nullptr;
    QPushButton *m_butExport = nullptr;
    QAction *m_exportAction = nullptr;

    QList<SideFile> m_originalFiles;
    QList<SideFile> m_modifiedFiles;
    QString m_summaryFilePathOriginal;
    QString m_summaryFilePathModified;
    // What reading each side's summary said; a run says it with its lines.
    QStringList m_summaryIssuesOriginal;
    QStringList m_summaryIssuesModified;
    // Raised on every new choice of a side, so that a run's marks reach only
    // the lists it read.
    int m_originalGeneration = 0;
    int m_modifiedGeneration = 0;

    std::shared_ptr<QueryController> m_queryController;
    std::shared_ptr<Run> m_run;
    bool m_running = false;
    bool m_cancelledRun = false;
    bool m_findingsOfPairShown = false;
    QString m_originalHTML = QStringLiteral("<html></html>");
    QString m_modifiedHTML = QStringLiteral("<html></html>");
    std::function<void()> m_beforeEachTask;
};

} // namespace vantrel
