#pragma once

#include "loading/documentstate.h"
#include "loading/importhost.h"
#include "model/browseritem.h"
#include "window/browser/navigationhistory.h"
#include "window/browser/documentsearch.h"
#include "window/browser/documenttable.h"
#include "window/browser/tablesort.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class QWebEngineLoadingInfo;

namespace vantrel {

class BrowserItemModel;
class ImportProcess;
class BrowserTableView;
class ListPull;
class PathControl;
class ProgressBarAdapter;
class QelBrowser;
class QelOutlineView;
class QelWebViewWithResize;
class TableItemModel;

// The DDR browser window: one per opened DDR, or an empty one waiting for a
// summary. A column browser (and optionally an outline) over the tree of
// browser items, the table of the current item's children, the detail page
// of the selection, and a results page for report cards and call chains.
//
// Long work never runs on the main thread and the window never waits for it:
// the import loads files on worker threads, and pulling an item's children
// (lists, report cards, free-form searches) and sorting a long list run on a
// worker (ListPull) while the window answers every click at once. Meanwhile
// the table's place says the list is loading, never shows the previous list;
// a result the user has moved away from is not shown.
class Document : public QMainWindow, public ImportHost
{
    Q_OBJECT
public:
    explicit Document(QWidget *parent = nullptr);
    ~Document() override;

    // A summary opened from outside (command line, file manager, File menu):
    // no open sheet; the import starts at once. Problems with the DDR are
    // shown in the window, so this always succeeds.
    bool readFromPath(const QString &path);

    bool flagSuppressLoadRequest() const;
    void setFlagSuppressLoadRequest(bool on);

    DocumentState &state() { return m_state; }
    // Back, the path control, drilling down and reference links.
    NavigationHistory &navigation() { return *m_navigation; }
    // The filter field, its menu and the free-form search.
    DocumentSearch &search() { return *m_search; }
    // The table of the current item's children and its sort.
    DocumentTable &table() { return *m_tableControl; }
    ImportProcess &importProcess() { return *m_import; }

    // ---- display mode ----------------------------------------------------
    qint64 hierarchyDisplayTag() const { return m_hierarchyDisplayTag; }
    bool subsectionHiddenOutline() const { return m_subsectionHiddenOutline; }
    bool subsectionHiddenColumn() const { return m_subsectionHiddenColumn; }

    // ---- selection road ----------------------------------------------------
    // Brings the browser to the path, selecting each level from the first
    // difference on; a level still loading is waited for, unless the user
    // chooses something else meanwhile.
    void selectBrowserIndexPath(const QList<int> &path);
    void loadDetailPage(const QString &html);
    QString browserPath() const { return m_browserPath; }

    // ---- links, result pages -----------------------------------------------
    bool isResultsViewShown() const;
    // A results page is shown and has something to save as HTML.
    bool canExportResultsPage() const;
    void menuSelectedImport();
    void menuSelectedRefresh();
    void menuCopyOstrandURL();
    // Decides one navigation of a web view; true lets the view load it.
    bool routeWebViewLink(const QUrl &url, bool linkClicked);
    void loadResultsTemplate(const QString &name);
    // The template's text as read; empty text is a missing template.
    void setResultsTemplate(const QString &name, const QString &text);
    void loadResultsPage(const QString &json);
    // The one line the results pane shows when its page cannot be built or
    // loaded; empty while the page is fine.
    QString resultsFailureText() const;

    // The last page text handed to each web view.
    QString detailPageHTML() const { return m_detailPageHTML; }
    QString resultsPageHTML() const;
    QelWebViewWithResize *detailWebView() const { return m_detailWebView; }
    QelWebViewWithResize *resultsWebView() const { return m_resultsWebView; }
    QelBrowser *browserView() const { return m_browserView; }
    QelOutlineView *outlineView() const { return m_outlineView; }
    QProgressBar *progressIndicator() const { return m_progress; }
    // Something the window shows is still to come from a worker: the
    // chosen list, the pages of the selected rows, a search or a sort.
    // pullFinished() is sent when the last of them has been shown.
    bool isPulling() const;
    // The chosen item's list is still being computed.
    bool isListLoading() const;
    // True while the table's place says the list is loading.
    bool isPullProgressShown() const;
    QString pullProgressText() const;
    ListPull *listPull() const { return m_listPull; }

    // ---- ImportHost, as tests and the window's tools call it ---------------
    void selectBrowserRow(int row, int column) override;
    QList<int> firstBrowserSelectionIndexPath() const override;
    void runFreeformSearch(const QString &text) override;
    void selectTableRows(const QList<int> &rows) override;
    ProgressBar *progressBar() override;

Q_SIGNALS:
    void importDone();
    // Nothing the window shows is still to come from a worker any more.
    void pullFinished();
    // A context menu asks for a clipboard copy of these items: the table's
    // rows, or the browser's cell under the click, chosen first as a click
    // chooses it.
    void copyForFileMakerRequested(const BrowserItemList &items);
    void copyXMLTextRequested(const BrowserItemList &items);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class DocumentSearch;
    friend class DocumentTable;
    friend class NavigationHistory;

    // ImportHost, called by the import through the interface.
    bool canShowSheet() const override;
    void showOpenSummaryPanel(
        const OpenSummaryPanelRequest &request, std::function<void(std::optional<QString> path)> done) override;
    bool hasBrowser() const override;
    void browserContentChanged() override;
    void reloadBrowserColumn(int column) override;
    void expandOutlineRow(int row) override;
    void setSearchFieldText(const QString &text) override;
    bool hasTableView() const override;

    // The browser's action: the chosen item becomes current, is pulled once,
    // and the table, detail page, path and title follow.
    void clickedABrowserRow();
    // Builds the detail page of pulled items that have none.
    void prepareDetailsForSelection(const BrowserItemList &items);
    void showDetailTextOfSelection();
    void showDetailPagesOfTableSelection();

    void buildWindow();
    void buildToolbar();
    void buildMenus();
    void awakeFromNib();
    void windowControllerDidLoadNib();
    void applyDisplayMode(qint64 tag);
    void prepareTableColumns();
    void hideNonUniversalColumns();
    void prepareDefaultSortDescriptors();
    void windowWasResizedViaJumpResize();

    void browserCurrentChanged(const QModelIndex &current);
    void updateLastSelectedRealObject();
    void refreshChildrenInViews(const BrowserItem *item);
    void showResultsView(bool results);
    // Says in the table's place that the list is loading, until the next
    // showResultsView.
    void showPullProgress();
    // While files still load, the root that will list them has nothing yet.
    bool isAwaitingFiles(const BrowserItem &item) const;
    // The count and the title wait while a choice is put together, so that
    // they change with the table, the path and the page; the last release
    // brings them up to date.
    void holdDisplay();
    void releaseDisplay();
    // The chosen list stands, its page is loading: the table's place and the
    // title say "Loading..." and the page stays covered until the page has
    // loaded (or kRevealCapMs passed), then all of them show the choice at once.
    void awaitChosenPage(bool results);
    void detailPageLoaded(bool ok);
    void revealChoice();
    void cancelReveal();
    void coverDetailPage(bool covered);
    static constexpr int kRevealCapMs = 1500;
    void showResultsFailure(const QString &line);
    void resultsLoadingChanged(const QWebEngineLoadingInfo &info);
    // The rest of a choice, once the item's list stands.
    void showChosenList(const BrowserItemPtr &current, const QElapsedTimer &started);
    void continuePendingPath();
    void updateBrowserPath();
    void highlightBrowserPath();
    void updateWindowTitle();
    void outlineSelectionDidChange();
    void outlineItemWillExpand(const QModelIndex &index);
    void syncOutlineToBrowser();
    void showBrowserContextMenu(const QPoint &position);
    // Chooses the browser's cell as a click does, unless it is the choice
    // already, whose page then stays where the user scrolled it.
    BrowserItemPtr chooseBrowserCell(int row, int column);
    // Copies the link of the current choice, with the table's selected rows
    // when `withRows`, and says so in the status line.
    void copyElementLink(bool withRows);
    BrowserItemPtr itemAtPath(const QList<int> &path) const;
    void itemPulled(const BrowserItemPtr &item, bool sortedByName);
    void pullProgressed(int done, int total);
    void startPullProgress();
    void finishPullProgress();

    DocumentState m_state;
    std::unique_ptr<ImportProcess> m_import;
    std::unique_ptr<NavigationHistory> m_navigation;
    std::unique_ptr<DocumentSearch> m_search;
    std::unique_ptr<DocumentTable> m_tableControl;

    // Views (owned by the window's widget tree).
    QSplitter *m_outerSplitView = nullptr;
    QSplitter *m_innerSplitView = nullptr;
    QelBrowser *m_browserView = nullptr;
    BrowserItemModel *m_browserModel = nullptr;
    QelOutlineView *m_outlineView = nullptr;
    BrowserItemModel *m_outlineModel = nullptr;
    BrowserTableView *m_table = nullptr;
    TableItemModel *m_tableModel = nullptr;
    QStackedWidget *m_tableStack = nullptr;
    QelWebViewWithResize *m_detailWebView = nullptr;
    QStackedWidget *m_detailStack = nullptr;
    QWidget *m_detailCover = nullptr;
    QelWebViewWithResize *m_resultsWebView = nullptr;
    QWidget *m_resultsPane = nullptr;
    QLabel *m_resultsFailureLabel = nullptr;
    QLabel *m_pullPane = nullptr;
    QMenu *m_browseMenu = nullptr;
    PathControl *m_pathControl = nullptr;
    QToolButton *m_backButton = nullptr;
    QLineEdit *m_searchField = nullptr;
    QMenu *m_searchMenu = nullptr;
    QActionGroup *m_searchActions = nullptr;
    QLineEdit *m_freeformField = nullptr;
    QAction *m_freeformFieldAction = nullptr;
    QLabel *m_totalCountLabel = nullptr;
    QLabel *m_selectedCountLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    std::unique_ptr<ProgressBarAdapter> m_progressAdapter;
    QMenu *m_tableMenu = nullptr;
    QMenu *m_browserMenu = nullptr;
    QAction *m_menuItemCopyForFileMaker = nullptr;
    QAction *m_menuItemCopyXMLText = nullptr;
    QAction *m_menuItemDrillDown = nullptr;

    // Window state.
    QList<int> m_selectionPath;
    BrowserItemList m_tableViewContentArrayUnfiltered;
    QHash<XMLQueryType, SortDescriptorList> m_sortDescriptorMemory;
    QHash<XMLQueryType, int> m_nameColumnWidthMemory;
    QHash<QString, QString> m_columnValueTransformerDict;
    bool m_flagRememberSortDescriptorChanges = true;
    bool m_detailTableViewSelectionOn = true;
    bool m_subsectionHiddenOutline = false;
    bool m_subsectionHiddenColumn = false;
    qint64 m_hierarchyDisplayTag = 1000;
    QString m_browserPath;
    QString m_resultsWebViewContent;
    QString m_detailPageHTML;
    QSize m_previousWindowSizeMemory { 0, 0 };
    bool m_outlineBlockUpdates = false;
    bool m_settingBrowserFromCode = false;
    bool m_nibLoaded = false;
    ListPull *m_listPull = nullptr;
    bool m_reportingPullProgress = false;
    QElapsedTimer m_pullProgressClock;
    // A path being walked that waits for a level to load.
    QList<int> m_pendingPath;
    int m_pendingPathLevel = 0;
    int m_displayHeld = 0;
    bool m_revealPending = false;
    bool m_tableHadFocus = false;
    bool m_revealResults = false;
    QTimer *m_revealCap = nullptr;
};

} // namespace vantrel
