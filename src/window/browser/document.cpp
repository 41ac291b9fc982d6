/*
 * Builds and runs one browser window: an outline and a column browser, each with its own
 * BrowserItemModel over the same roots, a table stacked with a results web page and a
 * pull-progress pane, and a detail web page that a cover can hide. Import, navigation, search and
 * table work go to helper objects made in the constructor, each given the window by reference,
 * while m_state holds what they share. buildWindow and awakeFromNib run at construction, but the
 * menus wait for the first show. browserContentChanged reloads both models from
 * m_state.browserContent and keeps the choice only where the new tree still holds the same item at
 * the same path. Closing and destruction drop pending pulls before the shared state is cleared.
 */
#include "window/browser/document.h"
#include "window/browser/browsertableview.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/exportactions.h"
#include "window/browser/listpull.h"

#include "loading/columnlist.h"
#include "loading/importprocess.h"
#include "platform/logging.h"
#include "platform/preferencemanager.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"
#include "window/browser/browseritemmodel.h"
#include "window/browser/numbercelldelegate.h"
#include "window/browser/outlineview.h"
#include "window/browser/pathcontrol.h"
#include "window/browser/progressbaradapter.h"
#include "window/browser/tableitemmodel.h"
#include "window/browser/tablemenuvisibility.h"
#include "window/browser/valuetransformers.h"
#include "window/common/documentwebview.h"
#include "window/common/elidingheaderstyle.h"
#include "window/common/filepanels.h"
#include "window/common/pagescheme.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QCloseEvent>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

Document::Document(QWidget *parent)
    : QMainWindow(parent)
    , m_import(std::make_unique<ImportProcess>(m_state, *this))
    , m_navigation(std::make_unique<NavigationHistory>(*this))
    , m_search(std::make_unique<DocumentSearch>(*this))
    , m_tableControl(std::make_unique<DocumentTable>(*this))
    , m_listPull(new ListPull(this))
{
    // With this attribute a closed window deletes itself, so closing it ends in the destructor
    // below.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_listPull, &ListPull::itemPulled, this, &Document::itemPulled);
    connect(m_listPull, &ListPull::progressed, this, &Document::pullProgressed);
    // The pointer shows that work goes on; the window takes clicks all the same.
    connect(m_listPull, &ListPull::computingChanged, this,
        [this](bool computing) { setCursor(computing ? Qt::BusyCursor : Qt::ArrowCursor); });
    setWindowTitle(QStringLiteral("Untitled"));
    resize(1280, 820);
    // The order matters: buildWindow makes m_pathControl in buildToolbar before its last connect
    // uses it, and awakeFromNib needs the table model, the table and both views that buildWindow
    // creates.
    buildWindow();
    awakeFromNib();
    connect(m_import.get(), &ImportProcess::filesLoading, this, [this] {
        // The root chosen as the import began waits for its files.
        const BrowserItemPtr current = m_state.lastSelectedRealObject;
        // Only a chosen item still waiting for files trades its table for the progress pane; any
        // other choice keeps what it shows.
        if (current && isAwaitingFiles(*current)) {
            holdDisplay();
            m_tableControl->setTableContent({});
            showPullProgress();
            releaseDisplay();
        }
    });
    connect(m_import.get(), &ImportProcess::importDone, this, [this] {
        // A root still waiting had no file come: it lists what it has.
        if (m_state.lastSelectedRealObject && isPullProgressShown() && !isPulling())
            clickedABrowserRow();
        // A Refresh brings each level's filter back onto its item; show the
        // current item's.
        if (m_state.lastSelectedRealObject)
            m_search->applyItemFilter(m_state.lastSelectedRealObject);
        Q_EMIT importDone();
    });
}

Document::~Document()
{
    // Workers still running keep what they hold; their results go nowhere.
    m_listPull->dropAll();
    // The import goes first: its queued work checks for it, never for the window.
    m_import.reset();
    // With the import gone, the shared lists, the chosen item and the query controller are
    // released here, while the views and models, which are child widgets, still exist.
    m_state.browserContent.clear();
    m_state.tableViewContentArray.clear();
    m_tableViewContentArrayUnfiltered.clear();
    m_state.lastSelectedRealObject.reset();
    m_state.myQueryController.reset();
}

void Document::buildWindow()
{
    registerDocumentPageScheme();

    m_outerSplitView = new QSplitter(Qt::Horizontal, this);
    m_outerSplitView->setObjectName(QStringLiteral("outerSplitView"));
    m_outerSplitView->setChildrenCollapsible(false);

    m_outlineView = new QelOutlineView(m_outerSplitView);
    m_outlineView->setObjectName(QStringLiteral("outlineView"));
    // The outline and the column browser get separate models over the same roots;
    // browserContentChanged sets both together.
    m_outlineModel = new BrowserItemModel(BrowserItemModel::Mode::Outline, this);
    m_outlineView->setModel(m_outlineModel);

    m_innerSplitView = new QSplitter(Qt::Vertical, m_outerSplitView);
    m_innerSplitView->setObjectName(QStringLiteral("innerSplitView"));
    m_innerSplitView->setChildrenCollapsible(false);

    m_browserView = new QelBrowser(m_innerSplitView);
    m_browserView->setObjectName(QStringLiteral("browserView"));
    m_browserModel = new BrowserItemModel(BrowserItemModel::Mode::ColumnBrowser, this);
    m_browserView->setModel(m_browserModel);
    m_browserView->setResizeGripsVisible(true);
    // Widths for the first five columns, in order from the left.
    m_browserView->setColumnWidths({ 220, 220, 260, 260, 260 });

    auto *lower = new QSplitter(Qt::Horizontal, m_innerSplitView);
    lower->setObjectName(QStringLiteral("lowerSplitView"));

    // The stack holds the table, the results pane and the pull pane, in that order, and shows one
    // at a time; buildMenus rechecks the HTML export whenever it switches.
    m_tableStack = new QStackedWidget(lower);
    m_table = new BrowserTableView(m_tableStack);
    m_table->setObjectName(QStringLiteral("tableTableView"));
    m_tableModel = new TableItemModel(this);
    m_table->setModel(m_tableModel);
    // Whole rows are selected, several at a time, which selectTableRows and the context menu
    // actions rely on.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->horizontalHeader()->setSectionsMovable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A plain delegate for every column; prepareTableColumns later gives numeric columns a number
    // delegate of their own.
    m_table->setItemDelegate(new QStyledItemDelegate(m_table));
    m_tableStack->addWidget(m_table);

    // The results page, under a line that says why it cannot be shown when
    // it cannot: a blank page would look like an empty result.
    m_resultsPane = new QWidget(m_tableStack);
    m_resultsPane->setObjectName(QStringLiteral("resultsPane"));
    auto *resultsLayout = new QVBoxLayout(m_resultsPane);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    m_resultsFailureLabel = new QLabel(m_resultsPane);
    m_resultsFailureLabel->setObjectName(QStringLiteral("resultsFailureLabel"));
    // Plain text, so an error message coming from a page script is shown as it is and never read
    // as markup.
    m_resultsFailureLabel->setTextFormat(Qt::PlainText);
    m_resultsFailureLabel->setWordWrap(false);
    m_resultsFailureLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultsFailureLabel->setContentsMargins(8, 6, 8, 6);
    m_resultsFailureLabel->hide();
    resultsLayout->addWidget(m_resultsFailureLabel);
    m_resultsWebView = new QelWebViewWithResize(m_resultsPane);
    m_resultsWebView->setObjectName(QStringLiteral("resultsWebView"));
    resultsLayout->addWidget(m_resultsWebView, 1);
    m_tableStack->addWidget(m_resultsPane);

    // While a list is being computed its place says so: the previous list's
    // rows or columns would read as the new one's.
    m_pullPane = new QLabel(m_tableStack);
    m_pullPane->setObjectName(QStringLiteral("pullProgressPane"));
    m_pullPane->setTextFormat(Qt::PlainText);
    m_pullPane->setAlignment(Qt::AlignCenter);
    m_pullPane->setForegroundRole(QPalette::PlaceholderText);
    m_pullPane->setAutoFillBackground(true);
    m_pullPane->setBackgroundRole(QPalette::Base);
    m_tableStack->addWidget(m_pullPane);

    // While a choice loads its page stays covered: the web view would go on
    // showing the previous page until the new one is drawn.
    m_detailStack = new QStackedWidget(lower);
    m_detailStack->setObjectName(QStringLiteral("detailStack"));
    m_detailWebView = new QelWebViewWithResize(m_detailStack);
    m_detailWebView->setObjectName(QStringLiteral("detailWebView"));
    // Of the two web views, only the detail view has this flag turned off;
    // windowWasResizedViaJumpResize refreshes only the results view.
    m_detailWebView->setRefreshOnResizeFlag(false);
    m_detailStack->addWidget(m_detailWebView);
    m_detailCover = new QWidget(m_detailStack);
    m_detailCover->setObjectName(QStringLiteral("detailCover"));
    m_detailCover->setAutoFillBackground(true);
    m_detailCover->setBackgroundRole(QPalette::Base);
    m_detailStack->addWidget(m_detailCover);
    connect(m_detailWebView, &QWebEngineView::loadFinished, this, [this](bool ok) { detailPageLoaded(ok); });
    // A single-shot timer that calls revealChoice once kRevealCapMs have passed after it is
    // started; browserContentChanged stops any pending reveal through cancelReveal.
    m_revealCap = new QTimer(this);
    m_revealCap->setSingleShot(true);
    m_revealCap->setInterval(kRevealCapMs);
    connect(m_revealCap, &QTimer::timeout, this, &Document::revealChoice);

    // Both pages send their navigation through routeWebViewLink, which also learns whether the
    // load came from a clicked link.
    const auto policy = [this](const QUrl &url, bool linkClicked) { return routeWebViewLink(url, linkClicked); };
    auto *detailPage = new DocumentWebPage(policy, m_detailWebView);
    // Scripts are turned off on the detail page only; the results page below keeps its default
    // settings.
    detailPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_detailWebView->setPage(detailPage);
    // Result pages are the program's own templates; they draw with scripts.
    auto *resultsPage = new DocumentWebPage(policy, m_resultsWebView);
    m_resultsWebView->setPage(resultsPage);
    connect(resultsPage, &QWebEnginePage::loadingChanged, this,
        [this](const QWebEngineLoadingInfo &info) { resultsLoadingChanged(info); });
    connect(resultsPage, &DocumentWebPage::scriptFailed, this, [this](const QString &message, int line) {
        showResultsFailure(QStringLiteral("This page stopped with an error: ") + message + QStringLiteral(" (line ")
            + QString::number(line) + QLatin1Char(')'));
    });

    // Stretch factors share out later growth (table to detail 3:2, browser to lower area 2:3,
    // outline to the rest 1:4); setSizes gives the starting sizes, and the outer pair adds up to
    // the window's width of 1280.
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    lower->setSizes({ 720, 480 });
    m_innerSplitView->setStretchFactor(0, 2);
    m_innerSplitView->setStretchFactor(1, 3);
    m_innerSplitView->setSizes({ 300, 450 });
    m_outerSplitView->setStretchFactor(0, 1);
    m_outerSplitView->setStretchFactor(1, 4);
    m_outerSplitView->setSizes({ 240, 1040 });
    setCentralWidget(m_outerSplitView);

    buildToolbar();

    m_totalCountLabel = new QLabel(this);
    m_totalCountLabel->setObjectName(QStringLiteral("totalTableViewCountDisplay"));
    m_selectedCountLabel = new QLabel(this);
    m_selectedCountLabel->setObjectName(QStringLiteral("selectedTableViewCountDisplay"));
    statusBar()->addWidget(m_totalCountLabel);
    statusBar()->addWidget(m_selectedCountLabel);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMaximumWidth(240);
    m_progress->setTextVisible(false);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // The adapter wraps the status bar's progress bar; progressBar hands it out only while
    // m_progress exists.
    m_progressAdapter = std::make_unique<ProgressBarAdapter>(m_progress);

    m_tableMenu = new QMenu(this);
    m_tableMenu->setObjectName(QStringLiteral("tableContextMenu"));
    m_menuItemDrillDown = m_tableMenu->addAction(QStringLiteral("Drill Down"));
    QAction *explore = m_tableMenu->addAction(QStringLiteral("Explore"));
    connect(explore, &QAction::triggered, this, [this] { m_navigation->menuSelectedExplore(); });
    m_tableMenu->addSeparator();
    m_menuItemCopyForFileMaker = m_tableMenu->addAction(QStringLiteral("Copy for FileMaker"));
    // Unlike Copy XML Text, this narrows the selection to the row under the last context click
    // first; with clickedRow at -1 the selection ends up empty.
    connect(m_menuItemCopyForFileMaker, &QAction::triggered, this, [this] {
        selectTableRows({ m_table->clickedRow() });
        m_tableControl->updateSelectedDetailItems();
        Q_EMIT copyForFileMakerRequested(m_state.selectedDetailBrowserItemArray);
    });
    m_menuItemCopyXMLText = m_tableMenu->addAction(QStringLiteral("Copy XML Text"));
    connect(m_menuItemCopyXMLText, &QAction::triggered, this, [this] {
        selectTableRows(m_tableControl->targetTableRowIndexes());
        m_tableControl->updateSelectedDetailItems();
        Q_EMIT copyXMLTextRequested(m_state.selectedDetailBrowserItemArray);
    });
    m_tableMenu->addSeparator();
    QAction *link = m_tableMenu->addAction(QStringLiteral("Copy Element Link"));
    connect(link, &QAction::triggered, this, &Document::menuCopyOstrandURL);

    m_browserMenu = new QMenu(this);
    m_browserMenu->setObjectName(QStringLiteral("browserMenu"));
    // The browser's menu is shown by showBrowserContextMenu and not by the view itself.
    m_browserView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browserView, &QWidget::customContextMenuRequested, this, &Document::showBrowserContextMenu);

    // These connects come after setModel, since setting a model gives a view a new selection
    // model; a connect made earlier would listen to the discarded one.
    connect(m_browserView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) { browserCurrentChanged(current); });
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { outlineSelectionDidChange(); });
    connect(
        m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex &index) { outlineItemWillExpand(index); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { m_tableControl->tableViewSelectionDidChange(); });
    connect(m_table, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) {
            m_tableControl->doubleClickOnTableView(index.isValid() ? index.row() : -1);
        });
    connect(m_table, &BrowserTableView::enterPressed, this, [this] { m_tableControl->enterOnTableView(); });
    // The back keys in the table do what the toolbar's Back button does.
    connect(m_table, &BrowserTableView::backPressed, this, [this] { m_navigation->BackButton_Click(); });
    connect(m_table, &BrowserTableView::contextMenuRequestedAtRow, this,
        [this](int row, const QPoint &position) { m_tableControl->showTableContextMenu(row, position); });
    connect(m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
        [this](int section, Qt::SortOrder order) { m_tableControl->headerSortIndicatorChanged(section, order); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int newWidth) { m_tableControl->tableViewColumnDidResize(column, newWidth); });
    // m_pathControl exists here only because buildToolbar ran above.
    connect(m_pathControl, &PathControl::levelClicked, this,
        [this](int level) { m_navigation->selectedPathControl(level); });
}

void Document::buildToolbar()
{
    QToolBar *toolbar = addToolBar(QStringLiteral("Browser"));
    toolbar->setObjectName(QStringLiteral("browserToolbar"));
    toolbar->setMovable(false);

    m_backButton = new QToolButton(toolbar);
    m_backButton->setText(QStringLiteral("\u2039 Back"));
    m_backButton->setToolTip(QStringLiteral("Back one level"));
    connect(m_backButton, &QToolButton::clicked, this, [this] { m_navigation->BackButton_Click(); });
    toolbar->addWidget(m_backButton);

    m_pathControl = new PathControl(toolbar);
    m_pathControl->setObjectName(QStringLiteral("pathControl"));
    m_pathControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(m_pathControl);

    m_freeformField = new QLineEdit(toolbar);
    m_freeformField->setObjectName(QStringLiteral("tfSearchFieldFreeform"));
    m_freeformField->setPlaceholderText(QStringLiteral("Search all XML text"));
    m_freeformField->setClearButtonEnabled(true);
    m_freeformField->setMinimumWidth(220);
    connect(m_freeformField, &QLineEdit::returnPressed, this, [this] { m_search->searchUpdatedFreeform(); });
    // The free-form field starts hidden; in a toolbar it is the returned action, not the widget,
    // that shows or hides it.
    m_freeformFieldAction = toolbar->addWidget(m_freeformField);
    m_freeformFieldAction->setVisible(false);

    m_searchField = new QLineEdit(toolbar);
    m_searchField->setObjectName(QStringLiteral("tfSearchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(220);
    m_searchMenu = new QMenu(m_searchField);
    m_searchActions = new QActionGroup(m_searchMenu);
    m_searchActions->setExclusive(true);
    // Each title becomes a checkable entry in an exclusive group, so at most one is checked; the
    // title is captured by value, so each handler passes its own title.
    for (const QString &title : { kSearchTitleName, kSearchTitleFMPID, kSearchTitleEverything }) {
        QAction *action = m_searchMenu->addAction(title);
        action->setCheckable(true);
        m_searchActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, title] { m_search->menuSelectedSearch(title); });
    }
    // An icon-less action at the field's leading edge opens the menu just below the field, at its
    // bottom-left corner mapped to the screen.
    QAction *menuAction = m_searchField->addAction(QIcon(), QLineEdit::LeadingPosition);
    menuAction->setText(QStringLiteral("\u2315"));
    menuAction->setToolTip(QStringLiteral("Choose what the filter matches"));
    connect(menuAction, &QAction::triggered, this,
        [this] { m_searchMenu->popup(m_searchField->mapToGlobal(QPoint(0, m_searchField->height()))); });
    // textEdited and not textChanged, so setSearchFieldText filling the field from code starts no
    // search.
    connect(m_searchField, &QLineEdit::textEdited, this, [this] { m_search->searchUpdated(); });
    toolbar->addWidget(m_searchField);
}

void Document::buildMenus()
{
    // Window and Help stay the last two menus of the bar.
    auto *browse = new QMenu(QStringLiteral("&Browse"), menuBar());
    // When no menu named windowMenu is found, before stays null and insertMenu then adds the menu
    // at the end of the bar.
    QAction *before = nullptr;
    for (QAction *action : menuBar()->actions()) {
        if (action->menu() && action->menu()->objectName() == QLatin1String("windowMenu")) {
            before = action;
            break;
        }
    }
    menuBar()->insertMenu(before, browse);
    m_browseMenu = browse;
    QAction *import = browse->addAction(QStringLiteral("Import DDR Summary..."));
    connect(import, &QAction::triggered, this, &Document::menuSelectedImport);
    QAction *refresh = browse->addAction(QStringLiteral("Refresh"));
    refresh->setShortcut(QKeySequence::Refresh);
    connect(refresh, &QAction::triggered, this, &Document::menuSelectedRefresh);
    browse->addSeparator();
    QAction *back = browse->addAction(QStringLiteral("Back"));
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    connect(back, &QAction::triggered, this, [this] { m_navigation->BackButton_Click(); });
    QAction *link = browse->addAction(QStringLiteral("Copy Element Link"));
    connect(link, &QAction::triggered, this, &Document::menuCopyOstrandURL);
    QAction *find = browse->addAction(QStringLiteral("Filter"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] { m_searchField->setFocus(); });
    browse->addSeparator();
    QAction *csv = browse->addAction(QStringLiteral("Export Table as CSV") + QChar(0x2026));
    connect(csv, &QAction::triggered, this, [this] { exportTableAsCSV(*this); });
    QAction *html = browse->addAction(QStringLiteral("Export Results Page as HTML") + QChar(0x2026));
    connect(html, &QAction::triggered, this, [this] { exportResultPageAsHTML(*this); });
    // Offered only while a results page is there to save.
    const auto followResultsPage = [this, html] { html->setEnabled(canExportResultsPage()); };
    connect(m_tableStack, &QStackedWidget::currentChanged, html, followResultsPage);
    connect(browse, &QMenu::aboutToShow, html, followResultsPage);
    followResultsPage();
    connectClipboardActions(*this);
}

void Document::awakeFromNib()
{
    // Runs before prepareTableColumns, which reads m_columnValueTransformerDict.
    registerValueTransformers();
    prepareTableColumns();
    // At first only the name and icon columns are shown.
    hideNonUniversalColumns();
    m_hierarchyDisplayTag = PreferenceManager::shared().displayTag();
    qCDebug(lcApp) << "hierarchyDisplayTag -> " << m_hierarchyDisplayTag;
    applyDisplayMode(m_hierarchyDisplayTag);
    prepareDefaultSortDescriptors();
}

void Document::applyDisplayMode(qint64 tag)
{
    // Tag 1000 hides only the outline, 1001 only the column browser and 1002 both; any other value
    // shows both.
    switch (tag) {
    case 1000:
        m_subsectionHiddenOutline = true;
        m_subsectionHiddenColumn = false;
        break;
    case 1001:
        m_subsectionHiddenOutline = false;
        m_subsectionHiddenColumn = true;
        break;
    case 1002:
        m_subsectionHiddenOutline = true;
        m_subsectionHiddenColumn = true;
        break;
    default:
        m_subsectionHiddenOutline = false;
        m_subsectionHiddenColumn = false;
        break;
    }
    // A hidden pane keeps no width at all, whatever the user drags.
    m_outlineView->setVisible(!m_subsectionHiddenOutline);
    m_browserView->setVisible(!m_subsectionHiddenColumn);
}

void Document::prepareTableColumns()
{
    // A missing or empty list still gives the table its columns, from an empty entry list, and
    // then leaves the query controller without a column list.
    const std::optional<QList<QVariantMap>> entries = loadTableColumnListResource();
    QList<TableColumn> columns;
    if (entries && !entries->isEmpty()) {
        m_state.myQueryController->setTableColumns(*entries);
        qCInfo(lcApp) << "   Prepping Columns - " << entries->size();
        columns = buildTableColumns(*entries, m_columnValueTransformerDict);
    } else {
        columns = buildTableColumns({}, m_columnValueTransformerDict);
    }
    m_tableModel->setColumns(columns);
    m_tableModel->setTransformerNames(m_columnValueTransformerDict);
    // If the model has no name column and gives a negative number, type-select does nothing,
    // because keyboardSearch returns at once.
    m_table->setNameColumn(m_tableModel->columnOf(kUniversalName));
    QHeaderView *header = m_table->horizontalHeader();
    for (int column = 0; column < columns.size(); ++column) {
        // Widths are applied section by section in model order, before the sections are made
        // resizable by the user below.
        header->resizeSection(column, columns.at(column).width);
        if (isNumberCellType(columns.at(column).cellType))
            m_table->setItemDelegateForColumn(column, new QelNumberCellDelegate(m_table));
    }
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    ElidingHeaderStyle::install(header);
}

void Document::hideNonUniversalColumns()
{
    const QList<TableColumn> &columns = m_tableModel->columns();
    for (int column = 0; column < columns.size(); ++column) {
        const QString &id = columns.at(column).identifier;
        // Each column other than the name and the icon is hidden, and those two are shown,
        // whatever state they had before.
        m_table->setColumnHidden(column, id != kUniversalName && id != kUniversalIcon);
    }
}

void Document::prepareDefaultSortDescriptors()
{
    using K = XMLQueryType;
    // Each kind listed gets one default sort key: steps by step number, the eight kinds below by
    // name. Kinds not listed get no entry here.
    m_sortDescriptorMemory.insert(K::steps, { { QStringLiteral("detailData.STEP_StepNumber"), true } });
    for (const K kind :
        { K::standardFunctions_AGGREGATE, K::standardFunctions, K::standardSteps_AGGREGATE, K::standardSteps,
            K::pluginFunctions_AGGREGATE, K::pluginFunctions, K::globalVariables_AGGREGATE, K::globalVariables })
        m_sortDescriptorMemory.insert(kind, { { QStringLiteral("name"), true } });
}

bool Document::readFromPath(const QString &path)
{
    // Set before the read, so the window keeps the path even when the read fails.
    setWindowFilePath(QFileInfo(path).absoluteFilePath());
    const bool read = m_import->readFromPath(path);
    // The summary's facts are in place while the files load: show them.
    showDetailTextOfSelection();
    return read;
}

bool Document::flagSuppressLoadRequest() const { return m_state.flagSuppressLoadRequest; }

void Document::setFlagSuppressLoadRequest(bool on) { m_state.flagSuppressLoadRequest = on; }

void Document::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_nibLoaded makes the menus and the rest of windowControllerDidLoadNib run on the first show
    // only; hiding and showing again builds nothing twice.
    if (!m_nibLoaded) {
        m_nibLoaded = true;
        windowControllerDidLoadNib();
    }
}

void Document::windowControllerDidLoadNib()
{
    // The app's menu installer has built the menu bar by now; the window's
    // own menu goes after the shared ones.
    buildMenus();
    // The name filter is the starting choice.
    m_search->menuSelectedSearch(kSearchTitleName);
    // The table takes the keys; hidden behind a list still loading, it takes
    // them once it shows.
    if (m_tableStack->currentWidget() == m_table)
        m_table->setFocus();
    else
        m_tableHadFocus = true;
    // The import is told only after the menus, the filter and the focus are set.
    m_import->windowControllerDidLoadNib();
}

void Document::closeEvent(QCloseEvent *event)
{
    // A report card being built stops at its next step; nothing a worker
    // still computes is shown.
    if (m_listPull->isComputing() && m_state.myQueryController)
        m_state.myQueryController->reportCardAggregator().cancel();
    // Pending pulls are dropped whether or not a worker is computing; only the report-card cancel
    // depends on that.
    m_listPull->dropAll();
    QMainWindow::closeEvent(event);
}

void Document::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    windowWasResizedViaJumpResize();
}

void Document::windowWasResizedViaJumpResize()
{
    // Only a real change of size refreshes the results page: a resize event that leaves the window
    // at 1280 by 820 when it was already 1280 by 820 does nothing.
    if (size() == m_previousWindowSizeMemory)
        return;
    m_previousWindowSizeMemory = size();
    m_resultsWebView->refresh();
}

// ---- ImportHost ------------------------------------------------------------

bool Document::canShowSheet() const { return isVisible(); }

void Document::showOpenSummaryPanel(
    const OpenSummaryPanelRequest &request, std::function<void(std::optional<QString> path)> done)
{
    showOpenPanel(this, { request.allowedFileTypes, request.message, request.title },
        [self = QPointer<Document>(this), done = std::move(done)](std::optional<QString> path) {
            // The panel may answer after the window is gone; the QPointer turns that answer into a
            // no-op, and done is then never called.
            if (!self)
                return;
            // A chosen path becomes the window's path before done runs; a cancelled panel leaves
            // the path as it was.
            if (path)
                self->setWindowFilePath(QFileInfo(*path).absoluteFilePath());
            done(std::move(path));
        });
}

bool Document::hasBrowser() const { return m_browserView != nullptr; }

void Document::browserContentChanged()
{
    // A new tree: nothing computed for the old one is attached or shown.
    m_listPull->dropAll();
    m_pendingPath.clear();
    m_tableControl->dropPendingSort();
    cancelReveal();
    // The choice stays where the new tree still holds it at its place (a root
    // added beside it as the import begins); otherwise nothing is chosen.
    const bool kept = !m_selectionPath.isEmpty() && m_state.lastSelectedRealObject
        && itemAtPath(m_selectionPath) == m_state.lastSelectedRealObject;
    m_browserModel->setRoots(m_state.browserContent);
    m_outlineModel->setRoots(m_state.browserContent);
    if (kept) {
        // The flag is on only for this setCurrentIndex, whose currentChanged reaches
        // browserCurrentChanged through the connect made in buildWindow.
        m_settingBrowserFromCode = true;
        m_browserView->setCurrentIndex(m_browserModel->indexForPath(m_selectionPath));
        m_settingBrowserFromCode = false;
        syncOutlineToBrowser();
    } else {
        m_selectionPath.clear();
    }
    highlightBrowserPath();
    updateBrowserPath();
    // Without a tree nothing is chosen: the rows, the page and the title of
    // the previous one go with it.
    if (m_state.browserContent.isEmpty()) {
        holdDisplay();
        m_state.lastSelectedRealObject.reset();
        m_state.selectedDetailBrowserItemArray.clear();
        m_tableControl->setTableContent({});
        showResultsView(false);
        loadDetailPage(QStringLiteral("<html></html>"));
        releaseDisplay();
    }
}

void Document::reloadBrowserColumn(int column)
{
    if (column == 0) {
        // Column 0 holds the roots: the models are rebuilt only when the list of roots itself
        // differs, so an unchanged list keeps the columns and the choice.
        if (m_browserModel->roots() != m_state.browserContent)
            browserContentChanged();
        return;
    }
    // Every change of an item's children is announced to the views as it
    // happens, so a column only needs drawing again.
    m_browserView->viewport()->update();
}

void Document::expandOutlineRow(int row)
{
    // Only top-level rows can be expanded; a row out of range gives an invalid index, and nothing
    // happens.
    const QModelIndex index = m_outlineModel->index(row, 0);
    if (index.isValid())
        m_outlineView->expand(index);
}

// The stored path of the last choice, not one read from the view.
QList<int> Document::firstBrowserSelectionIndexPath() const { return m_selectionPath; }

void Document::setSearchFieldText(const QString &text) { m_searchField->setText(text); }

void Document::runFreeformSearch(const QString &text)
{
    m_search->setFreeformFieldText(text);
    m_search->searchUpdatedFreeform();
}

bool Document::hasTableView() const { return m_table != nullptr; }

void Document::selectTableRows(const QList<int> &rows)
{
    QItemSelection selection;
    const int lastColumn = m_tableModel->columnCount() - 1;
    for (const int row : rows) {
        // Each valid row is selected across all its columns. Rows outside 0 to rowCount-1 are
        // skipped, yet ClearAndSelect still drops the old selection, so a list of just -1 clears
        // it.
        if (row >= 0 && row < m_tableModel->rowCount())
            selection.select(m_tableModel->index(row, 0), m_tableModel->index(row, lastColumn));
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// nullptr while m_progress is null; otherwise the adapter that wraps it.
ProgressBar *Document::progressBar() { return m_progress ? m_progressAdapter.get() : nullptr; }

} // namespace vantrel
