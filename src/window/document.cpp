/*
 * Builds a DDR browser window that is also the host its import process calls back into. The import
 * writes into the shared DocumentState and reports through the host methods. The window mirrors
 * browserContent into a tree a few levels deep and the selected item's children into a list. The
 * selection is kept as a path of row numbers from the top level, which survives rebuilding the
 * tree and is turned back into a tree item by treeItemForPath. m_itemsByTreeItem links each tree
 * item to its browser item and is refilled on every rebuild.
 */
#include "window/document.h"

#include "loading/importprocess.h"
#include "platform/logging.h"
#include "window/filepanels.h"
#include "window/progressbaradapter.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

namespace vantrel {

namespace {

// The browser shows what the import built, never pulling children itself;
// a few levels reach the files and the all-files categories.
constexpr int kShownDepth = 3;

} // namespace

Document::Document(QWidget *parent)
    : QMainWindow(parent)
    , m_import(std::make_unique<ImportProcess>(m_state, *this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(1100, 700);

    auto *splitter = new QSplitter(this);
    m_browser = new QTreeWidget(splitter);
    m_browser->setObjectName(QStringLiteral("browserView"));
    m_browser->setHeaderHidden(true);
    m_browser->setColumnCount(1);
    m_table = new QListWidget(splitter);
    m_table->setObjectName(QStringLiteral("tableTableView"));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMaximumWidth(240);
    m_progress->setTextVisible(false);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    m_progressAdapter = std::make_unique<ProgressBarAdapter>(m_progress);

    connect(m_browser, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { browserClicked(item); });
    // Selected list rows are copied from tableViewContentArray in row order, skipping any row
    // beyond that array. The first selected row becomes selectedDetailRowNumber, which keeps its
    // old value when nothing is selected.
    connect(m_table, &QListWidget::itemSelectionChanged, this, [this] {
        m_state.selectedDetailBrowserItemArray.clear();
        int first = -1;
        for (int row = 0; row < m_table->count(); ++row) {
            if (!m_table->item(row)->isSelected() || row >= m_state.tableViewContentArray.size())
                continue;
            m_state.selectedDetailBrowserItemArray.append(m_state.tableViewContentArray.at(row));
            if (first < 0)
                first = row;
        }
        if (first >= 0)
            m_state.selectedDetailRowNumber = first;
    });
    connect(m_import.get(), &ImportProcess::importDone, this, &Document::importDone);
}

Document::~Document()
{
    // The import goes first: its queued work checks for it, never for the window.
    m_import.reset();
    m_state.browserContent.clear();
    m_state.tableViewContentArray.clear();
    m_state.lastSelectedRealObject.reset();
}

bool Document::readFromPath(const QString &path)
{
    // Path and title are set before the import starts, so they show while it runs.
    setWindowFilePath(QFileInfo(path).absoluteFilePath());
    setWindowTitle(QFileInfo(path).fileName());
    return m_import->readFromPath(path);
}

bool Document::flagSuppressLoadRequest() const
{
    return m_state.flagSuppressLoadRequest;
}

void Document::setFlagSuppressLoadRequest(bool on)
{
    m_state.flagSuppressLoadRequest = on;
}

void Document::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Setup runs on the first show only; m_nibLoaded keeps later shows from repeating it.
    if (!m_nibLoaded) {
        m_nibLoaded = true;
        windowControllerDidLoadNib();
    }
}

void Document::windowControllerDidLoadNib()
{
    // The list takes focus before the import is told the window is ready.
    m_table->setFocus();
    m_import->windowControllerDidLoadNib();
}

bool Document::canShowSheet() const
{
    return isVisible();
}

void Document::showOpenSummaryPanel(const OpenSummaryPanelRequest &request,
                                    std::function<void(std::optional<QString> path)> done)
{
    showOpenPanel(this, {request.allowedFileTypes, request.message, request.title},
                  [self = QPointer<Document>(this), done = std::move(done)](std::optional<QString> path) {
                      if (!self)
                          return;
                      if (path) {
                          self->setWindowFilePath(QFileInfo(*path).absoluteFilePath());
                          self->setWindowTitle(QFileInfo(*path).fileName());
                      }
                      done(std::move(path));
                  });
}

bool Document::hasBrowser() const
{
    return m_browser != nullptr;
}

void Document::browserContentChanged()
{
    rebuildBrowser();
}

void Document::reloadBrowserColumn(int column)
{
    // Entries from `column` on are dropped from the selection path and a shorter path is kept.
    // Example: [2, 0, 5] with column 1 becomes [2].
    if (column < m_selectionPath.size())
        m_selectionPath.resize(column);
    rebuildBrowser();
}

void Document::rebuildBrowser()
{
    // The map is emptied first, because clear deletes every tree item it points to.
    m_itemsByTreeItem.clear();
    m_browser->clear();
    addBrowserItems(nullptr, m_state.browserContent, 0);
    if (QTreeWidgetItem *selected = treeItemForPath(m_selectionPath))
        m_browser->setCurrentItem(selected);
}

void Document::addBrowserItems(QTreeWidgetItem *parent, const BrowserItemList &items, int depth)
{
    for (const BrowserItemPtr &item : items) {
        auto *treeItem = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_browser);
        treeItem->setText(0, item->name);
        treeItem->setToolTip(0, item->tooltip);
        m_itemsByTreeItem.insert(treeItem, item);
        // Items at depth 0, 1 and 2 are shown; children of depth 2 items are not added.
        if (depth + 1 < kShownDepth)
            addBrowserItems(treeItem, item->children, depth + 1);
    }
}

QTreeWidgetItem *Document::treeItemForPath(const QList<int> &path) const
{
    QTreeWidgetItem *current = nullptr;
    for (const int row : path) {
        // A row that does not exist gives null, and so does an empty path.
        QTreeWidgetItem *next = current ? current->child(row) : m_browser->topLevelItem(row);
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

void Document::selectBrowserRow(int row, int column)
{
    // column may equal the path length, which selects in the level just below the deepest
    // selection. Each path entry must be in range for the list it indexes, or nothing happens.
    // Example: path [2] with column 1 selects among the children of top-level item 2, giving path
    // [2, row].
    if (column < 0 || column > m_selectionPath.size())
        return;
    BrowserItemList list = m_state.browserContent;
    for (int c = 0; c < column; ++c) {
        const int selected = m_selectionPath.at(c);
        if (selected < 0 || selected >= list.size())
            return;
        list = list.at(selected)->children;
    }
    if (row < 0 || row >= list.size())
        return;
    QList<int> path = m_selectionPath.mid(0, column);
    path.append(row);
    makeCurrent(list.at(row), path);
}

void Document::browserClicked(QTreeWidgetItem *treeItem)
{
    const BrowserItemPtr item = m_itemsByTreeItem.value(treeItem);
    if (!item)
        return;
    QList<int> path;
    for (QTreeWidgetItem *at = treeItem; at; at = at->parent())
        path.prepend(at->parent() ? at->parent()->indexOfChild(at) : m_browser->indexOfTopLevelItem(at));
    makeCurrent(item, path);
}

void Document::makeCurrent(const BrowserItemPtr &item, const QList<int> &path)
{
    // Placeholder items never become current.
    if (item->code == XMLQueryType::loadingplaceholder)
        return;
    // A new current item resets the detail selection and shows its children in the list.
    m_selectionPath = path;
    m_state.lastSelectedRealObject = item;
    m_state.tableViewContentArray = item->children;
    m_state.selectedDetailBrowserItemArray.clear();
    m_state.selectedDetailRowNumber = -1;
    // A path deeper than the tree shows has no tree item, and the tree's current item then stays
    // as it was.
    if (QTreeWidgetItem *treeItem = treeItemForPath(path))
        m_browser->setCurrentItem(treeItem);
    showTableContent();
}

void Document::showTableContent()
{
    // Signals are blocked while the list refills, so its selection handler does not run against
    // the new rows.
    const QSignalBlocker blocker(m_table);
    m_table->clear();
    for (const BrowserItemPtr &child : std::as_const(m_state.tableViewContentArray))
        m_table->addItem(child->name);
}

void Document::expandOutlineRow(int row)
{
    // Only top-level rows can be expanded here.
    if (QTreeWidgetItem *item = m_browser->topLevelItem(row))
        item->setExpanded(true);
}

QList<int> Document::firstBrowserSelectionIndexPath() const
{
    return m_selectionPath;
}

void Document::setSearchFieldText(const QString &text)
{
    m_searchFieldText = text;
}

void Document::runFreeformSearch(const QString &text)
{
    qCDebug(lcApp) << "free-form search is not available in this window yet";
    // The text is stored on the selected item only; with nothing selected it is dropped.
    if (m_state.lastSelectedRealObject)
        m_state.lastSelectedRealObject->freeformSearchText = text;
}

bool Document::hasTableView() const
{
    return m_table != nullptr;
}

void Document::selectTableRows(const QList<int> &rows)
{
    m_table->clearSelection();
    for (const int row : rows) {
        // Rows outside the list are skipped.
        if (QListWidgetItem *item = m_table->item(row))
            item->setSelected(true);
    }
}

ProgressBar *Document::progressBar()
{
    // The bar and its adapter are both made in the constructor, so after it the adapter is
    // returned.
    return m_progress ? m_progressAdapter.get() : nullptr;
}

} // namespace vantrel
