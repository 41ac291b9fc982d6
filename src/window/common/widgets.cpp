/*
 * Holds the window's shared widgets: a column browser that keeps a highlighted path selected in
 * its columns, a table view that turns keys into enter and back signals, a number-cell delegate, a
 * web page and a view that reload kept HTML, a breadcrumb path control and an outline view. The
 * web view sends large pages through an in-memory URL scheme served by a mutex-guarded handler,
 * and table menu visibility comes from two static kind lists. Browser columns call back into
 * QelBrowser on selection changes, and a reentry flag stops applyHighlightedPath from looping on
 * the changes it makes itself.
 */
#include "window/common/widgets.h"

#include "platform/logging.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// setHtml refuses pages whose data address passes 2 MB (the page's UTF-8
// bytes in base64); such pages are served from memory under this scheme.
// A plain array: the name is needed before any other global is made.
constexpr char kPageScheme[] = "vantrel-page";
// Compared with the page's UTF-8 size; base64 grows bytes by a third, so 1,000,000 bytes become
// about 1,333,336 characters, under the 2 MB address limit.
constexpr qsizetype kSetHtmlLimitBytes = 1000 * 1000;

class PageSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    static PageSchemeHandler &shared()
    {
        // Allocated once and never deleted, so the pointer the default profile holds stays valid.
        static auto *handler = new PageSchemeHandler;
        return *handler;
    }

    QUrl store(const QString &html)
    {
        const QMutexLocker locker(&m_mutex);
        const QString key = QString::number(++m_next);
        m_pages.insert(key, html.toUtf8());
        // Only the latest few pages are kept; a view asks for its page at once.
        m_pages.remove(QString::number(m_next - 8));
        QUrl url;
        url.setScheme(QString::fromLatin1(kPageScheme));
        url.setPath(key);
        return url;
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        QByteArray page;
        {
            const QMutexLocker locker(&m_mutex);
            page = m_pages.value(job->requestUrl().path());
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(page);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    }

private:
    QMutex m_mutex;
    QHash<QString, QByteArray> m_pages;
    quint64 m_next = 0;
};

void installPageSchemeHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(QByteArray(kPageScheme), &PageSchemeHandler::shared());
}

// A name that queryTypeFromName does not match adds nothing to the set.
QSet<XMLQueryType> kindsNamed(const char *const *names, size_t count)
{
    QSet<XMLQueryType> kinds;
    for (size_t i = 0; i < count; ++i) {
        if (const std::optional<XMLQueryType> kind = queryTypeFromName(QString::fromLatin1(names[i])))
            kinds.insert(*kind);
    }
    return kinds;
}

// Kinds that can be copied as XML text but not for FileMaker.
const char *const kHideFileMakerCopyOnly[] = {
    "file",
    "layout",
    "layoutGroup",
    "layoutSeparator",
    "layoutTrigger",
    "layoutObjectTrigger",
    "theme",
    "themeDefaultStyle",
    "themeCustomStyle",
    "account",
    "privilegeSet",
    "rules",
    "tableRules",
    "layoutRules",
    "scriptRules",
    "valueListRules",
    "tableRule",
    "layoutRule",
    "scriptRule",
    "valueListRule",
    "extendedPrivilege",
    "relationship",
    "relationshipA",
    "relationshipB",
    "tableOccurrence",
    "fileReference",
    "inboundAuthorization",
    "outboundAuthorization",
    "reference",
    "fieldReference",
    "scriptReference",
    "optionReference",
    "layoutFlat",
    "layoutObjectFlat",
    "predicates",
    "predicates_AGGREGATE",
    "predicate",
    "predicate_AGGREGATE",
    "predicate_SubReferences",
    "predicate_Hierarchy",
};

// Kinds that can be copied both ways.
const char *const kHideNothing[] = {
    "report",
    "fileTrigger",
    "table",
    "tableField",
    "tableFieldIndexed",
    "tableFieldText",
    "tableFieldNumber",
    "tableFieldDate",
    "tableFieldTime",
    "tableFieldTimeStamp",
    "tableFieldCalculation",
    "tableFieldSummary",
    "tableFieldContainer",
    "tableFieldTextSHADOW",
    "tableFieldNumberSHADOW",
    "tableFieldDateSHADOW",
    "tableFieldTimeSHADOW",
    "tableFieldTimeStampSHADOW",
    "tableFieldCalculationSHADOW",
    "tableFieldSummarySHADOW",
    "tableFieldContainerSHADOW",
    "tableFieldSHADOW",
    "layoutObject",
    "layoutObjectOther",
    "layoutObjectField",
    "layoutObjectGroupButton",
    "layoutObjectLine",
    "layoutObjectRect",
    "layoutObjectRRect",
    "layoutObjectOval",
    "layoutObjectText",
    "layoutObjectPortal",
    "layoutObjectExternalObject",
    "layoutObjectTabControl",
    "layoutObjectTabPanel",
    "layoutObjectSlideControl",
    "layoutObjectSlidePanel",
    "layoutObjectButtonObj",
    "layoutObjectPopover",
    "layoutObjectPopoverButton",
    "layoutObjectButtonBar",
    "layoutObjectGraphic",
    "layoutObjectChart",
    "layoutObjectWebViewer",
    "script",
    "scriptGroup",
    "scriptSeparator",
    "step",
    "customFunction",
    "customMenuSet",
    "customMenu",
    "menuItem",
    "valueList",
    "valueListField",
    "valueListRemote",
    "serializedField",
    "referencesDefault",
    "scriptFlat",
    "fieldFlat",
    "layoutObject_SubReferences",
    "layoutObject_Hierarchy",
    "step_SubReferences",
    "step_Hierarchy",
    "customMenuItems_Grey",
    "valueList_SubReferences",
    "topCallStatsLogRow",
    "topCallStatsLogCollection",
    "topCallStatsLogGroup",
    "topCallStatsLogGroup_Flat",
    "topCallStatsLogGroup_Sample",
    "topCallStatsLogGroup_Operation",
    "topCallStatsLogGroup_UserName",
    "topCallStatsLogGroup_Machine",
    "topCallStatsLogGroup_IPAddress",
    "topCallStatsLogGroup_Client",
    "topCallStatsLogGroup_Target",
    "topCallStatsLogGroup_Element",
    "indirectionSources",
    "indirectionSources_AGGREGATE",
    "diffDocumentaryLine",
    "fileOptions",
};

} // namespace

void registerDocumentPageScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme { QByteArray(kPageScheme) };
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Starts from TableMenuVisibility's defaults and only turns entries off: a kind in the first list
// turns off copyForFileMaker, a kind in neither list turns off both copy entries, and drillDown is
// always off. Selecting a table and a layout keeps copyXMLText and turns off copyForFileMaker.
TableMenuVisibility tableMenuVisibility(const QList<XMLQueryType> &selectedKinds)
{
    static const QSet<XMLQueryType> fileMakerOnly
        = kindsNamed(kHideFileMakerCopyOnly, std::size(kHideFileMakerCopyOnly));
    static const QSet<XMLQueryType> nothing = kindsNamed(kHideNothing, std::size(kHideNothing));
    TableMenuVisibility visibility;
    for (const XMLQueryType kind : selectedKinds) {
        if (fileMakerOnly.contains(kind)) {
            visibility.copyForFileMaker = false;
        } else if (!nothing.contains(kind)) {
            visibility.copyForFileMaker = false;
            visibility.copyXMLText = false;
        }
    }
    visibility.drillDown = false;
    return visibility;
}

namespace {

// One column of the browser; it tells the browser when its selection or its
// selection model changed, so the browser can bring it back to the path.
class BrowserColumn : public QListView
{
public:
    BrowserColumn(QelBrowser *browser, QWidget *parent)
        : QListView(parent)
        , m_browser(browser)
    {
        // Uniform item sizes let the list take one row's size for all rows instead of measuring
        // each.
        setUniformItemSizes(true);
    }

    // Called from the browser's destructor so later selection events no longer call back.
    void detach() { m_browser = nullptr; }

    void setSelectionModel(QItemSelectionModel *selectionModel) override
    {
        QListView::setSelectionModel(selectionModel);
        // Called after the base class has switched models, so the path is applied to the new
        // model.
        if (m_browser)
            m_browser->applyHighlightedPath();
    }

protected:
    // While a button is down the press has selected its row and the release
    // is still to report the click; bringing the column back to the path now
    // would scroll a column the wheel moved back to its path row, and the
    // release would land on another row and be lost.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QListView::selectionChanged(selected, deselected);
        if (m_browser && !m_pressed)
            m_browser->applyHighlightedPath();
    }

    // A greyed row cannot be chosen. The list would still report a click on
    // it, and the column view would make it current, so such clicks stop here.
    void mousePressEvent(QMouseEvent *event) override
    {
        // Returning before the base handler leaves a greyed row neither selected nor current, and
        // m_pressed stays unset.
        if (isGreyedAt(event))
            return;
        m_pressed = true;
        QListView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!isGreyedAt(event))
            QListView::mouseReleaseEvent(event);
        // The deferred path update runs once the release has been handled, whether or not it
        // landed on a greyed row.
        if (std::exchange(m_pressed, false) && m_browser)
            m_browser->applyHighlightedPath();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (!isGreyedAt(event))
            QListView::mouseDoubleClickEvent(event);
    }

private:
    bool isGreyedAt(const QMouseEvent *event) const
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        // A row is greyed when it exists and lacks ItemIsEnabled; empty space below the rows is
        // not.
        return index.isValid() && !(index.flags() & Qt::ItemIsEnabled);
    }

    // Guarded pointer: it reads null once the browser object is gone, besides being cleared by
    // detach.
    QPointer<QelBrowser> m_browser;
    bool m_pressed = false;
};

// The column view's own delegate draws its arrows, and draws every row that
// cannot be chosen in the selection colour; such rows are drawn greyed here,
// like any other disabled row.
class BrowserColumnDelegate : public QStyledItemDelegate
{
public:
    BrowserColumnDelegate(QAbstractItemDelegate *columnDelegate, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_columnDelegate(columnDelegate)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Enabled rows go to the column view's delegate, which draws the arrows; disabled rows,
        // and every row once that delegate is gone, are drawn by the base delegate with the
        // selected, enabled and focus states cleared.
        if (m_columnDelegate && (index.flags() & Qt::ItemIsEnabled)) {
            m_columnDelegate->paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem greyed = option;
        greyed.state &= ~(QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, greyed, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_columnDelegate ? m_columnDelegate->sizeHint(option, index)
                                : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    QPointer<QAbstractItemDelegate> m_columnDelegate;
};

} // namespace

QelBrowser::QelBrowser(QWidget *parent)
    : QColumnView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QelBrowser::~QelBrowser()
{
    // The columns outlive this part of the browser while the widget tree is
    // taken down; they must not call back into it.
    for (BrowserColumn *column : viewport()->findChildren<BrowserColumn *>(Qt::FindDirectChildrenOnly))
        column->detach();
}

QAbstractItemView *QelBrowser::createColumn(const QModelIndex &rootIndex)
{
    // Columns are direct children of the viewport; the browser finds them there rather than
    // keeping its own list.
    auto *column = new BrowserColumn(this, viewport());
    initializeColumn(column);
    // One delegate, made with the first column and wrapping the view's own delegate, serves every
    // column.
    if (!m_columnDelegate)
        m_columnDelegate = new BrowserColumnDelegate(itemDelegate(), this);
    column->setItemDelegate(m_columnDelegate);
    column->setRootIndex(rootIndex);
    // Fetched here so a lazy model has the column's rows before the path is applied to it.
    if (model()->canFetchMore(rootIndex))
        model()->fetchMore(rootIndex);
    applyHighlightedPath();
    return column;
}

void QelBrowser::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QColumnView::currentChanged(current, previous);
    // The column view closes the columns right of the choice after this.
    QTimer::singleShot(0, this, &QelBrowser::keepColumnsInView);
}

void QelBrowser::scrollContentsBy(int dx, int dy)
{
    QColumnView::scrollContentsBy(dx, dy);
    keepColumnsInView();
}

void QelBrowser::resizeEvent(QResizeEvent *event)
{
    QColumnView::resizeEvent(event);
    keepColumnsInView();
}

void QelBrowser::keepColumnsInView()
{
    QScrollBar *bar = horizontalScrollBar();
    // Nothing to do when the view is not scrolled or lays out right to left.
    if (bar->value() == 0 || isRightToLeft())
        return;
    // A new column stays hidden until the view has slid to it; a closed one
    // was hidden on purpose and waits for its deletion.
    int right = 0;
    for (QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            right = std::max(right, child->geometry().right() + 1);
    }
    // If the rightmost column ends before the viewport's right edge, scroll left by the gap, never
    // below zero: an 800 px viewport, columns ending at 600 and value 300 give value 100.
    const int gap = viewport()->width() - right;
    if (gap > 0)
        bar->setValue(std::max(0, bar->value() - gap));
}

QList<QAbstractItemView *> QelBrowser::columns() const
{
    QList<QAbstractItemView *> shown;
    // Hidden columns are left out, and the rest are sorted by x so the list runs left to right as
    // on screen.
    for (BrowserColumn *column : viewport()->findChildren<BrowserColumn *>(Qt::FindDirectChildrenOnly)) {
        if (!column->isHidden())
            shown.append(column);
    }
    std::sort(shown.begin(), shown.end(),
        [](const QAbstractItemView *a, const QAbstractItemView *b) { return a->x() < b->x(); });
    return shown;
}

void QelBrowser::setHighlightedPath(const QList<QModelIndex> &path)
{
    // Persistent indexes keep the path valid across rows inserted or removed in the model.
    m_path.clear();
    for (const QModelIndex &index : path)
        m_path.append(QPersistentModelIndex(index));
    applyHighlightedPath();
}

void QelBrowser::applyHighlightedPath()
{
    // Selecting rows below fires selectionChanged in the columns, which calls back here; the flag
    // ends that reentry.
    if (m_applying)
        return;
    m_applying = true;
    // A selection model can serve several columns at once (a column being
    // closed keeps the view's own model until it is deleted), so each model
    // holds the path rows of all the columns it serves.
    QHash<QItemSelectionModel *, QList<QModelIndex>> wantedByModel;
    for (BrowserColumn *column : viewport()->findChildren<BrowserColumn *>(Qt::FindDirectChildrenOnly)) {
        QItemSelectionModel *selection = column->selectionModel();
        // Columns whose selection model serves another model are skipped.
        if (!selection || selection->model() != model())
            continue;
        QList<QModelIndex> &wanted = wantedByModel[selection];
        for (const QPersistentModelIndex &index : std::as_const(m_path)) {
            // Greyed rows (separators, placeholders) never take the highlight.
            if (index.isValid() && index.parent() == column->rootIndex()
                && (model()->flags(index) & Qt::ItemIsSelectable) && !wanted.contains(index))
                wanted.append(index);
        }
    }
    for (auto it = wantedByModel.cbegin(); it != wantedByModel.cend(); ++it) {
        QItemSelectionModel *selection = it.key();
        const QList<QModelIndex> &wanted = it.value();
        QModelIndexList selected = selection->selectedIndexes();
        // The selection is rewritten only when it differs from the wanted rows, in any order, so
        // an unchanged path emits no selection signals.
        const bool same = selected.size() == wanted.size()
            && std::all_of(wanted.cbegin(), wanted.cend(), [&](const QModelIndex &i) { return selected.contains(i); });
        if (!same) {
            QItemSelection rows;
            for (const QModelIndex &index : wanted)
                rows.select(index, index);
            selection->select(rows, QItemSelectionModel::ClearAndSelect);
        }
        // The view's own model follows its current index; moving that would
        // be a new choice, so only the columns' private models move theirs.
        if (selection != selectionModel() && wanted.size() == 1 && selection->currentIndex() != wanted.first())
            selection->setCurrentIndex(wanted.first(), QItemSelectionModel::NoUpdate);
    }
    m_applying = false;
}

MyTableView::MyTableView(QWidget *parent)
    : QTableView(parent)
{ }

void MyTableView::keyPressEvent(QKeyEvent *event)
{
    // Return, Enter and Right emit enterPressed; Delete, Backspace and Left emit backPressed;
    // these keys never reach the table's own handling, so Left and Right do not move between
    // cells.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        Q_EMIT enterPressed();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        Q_EMIT backPressed();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void MyTableView::mousePressEvent(QMouseEvent *event)
{
    // The row under the press is kept before the base handler runs; below the last row it is -1.
    m_clickedRow = rowAt(event->position().toPoint().y());
    QTableView::mousePressEvent(event);
}

void MyTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clickedRow = rowAt(event->position().toPoint().y());
    // The view announces a double-click on a row itself.
    QTableView::mouseDoubleClickEvent(event);
}

void MyTableView::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu asked for below the last row sets m_clickedRow to -1 and shows nothing.
    const int row = rowAt(event->pos().y());
    m_clickedRow = row;
    if (row < 0)
        return;
    // A control-click keeps the selection as it is.
    const bool controlClick
        = event->modifiers().testFlag(Qt::ControlModifier) && event->reason() == QContextMenuEvent::Mouse;
    // Right-clicking an unselected row selects only that row first so the menu acts on it; a
    // selected row keeps the whole selection.
    if (!controlClick && !selectionModel()->isRowSelected(row, QModelIndex()))
        selectRow(row);
    Q_EMIT contextMenuRequestedAtRow(row, event->globalPos());
}

void MyTableView::keyboardSearch(const QString &search)
{
    // Needs a name column set and a non-empty search; the search starts at the current row.
    if (m_nameColumn < 0 || !model() || search.isEmpty())
        return;
    const int rows = model()->rowCount();
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    for (int offset = 0; offset < rows; ++offset) {
        // Wraps past the end: with 5 rows and current row 3, rows 3, 4, 0, 1, 2 are tried, and the
        // first name with the typed prefix wins.
        const int row = (start + offset) % rows;
        const QString name = model()->index(row, m_nameColumn).data(Qt::DisplayRole).toString();
        if (name.startsWith(search, Qt::CaseInsensitive)) {
            selectRow(row);
            scrollTo(model()->index(row, m_nameColumn));
            return;
        }
    }
}

QRect QelNumberCellDelegate::titleRectForBounds(const QRect &bounds, bool empty)
{
    if (empty)
        return QRect(bounds.topLeft(), QSize(0, 0));
    // A non-empty title loses 10 px on the right, never below zero width: 60 px bounds give 50 px.
    return QRect(bounds.topLeft(), QSize(std::max(0, bounds.width() - 10), bounds.height()));
}

void QelNumberCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shifted = option;
    const bool empty = index.data(Qt::DisplayRole).toString().isEmpty();
    // An empty value draws only selection and background: the prepared option loses its text and
    // icon, and an invalid index is passed so nothing more is read from the model.
    if (empty) {
        // Selection and background only.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        QStyledItemDelegate::paint(painter, background, QModelIndex());
        return;
    }
    shifted.rect = titleRectForBounds(option.rect, false);
    QStyledItemDelegate::paint(painter, shifted, index);
}

DocumentWebPage::DocumentWebPage(Policy policy, QObject *parent)
    : QWebEnginePage(parent)
    , m_policy(std::move(policy))
{ }

bool DocumentWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    // Scheme pages load unless reached by a link click; every other navigation asks the policy,
    // telling it whether a link was clicked, and is refused when there is no policy.
    if (url.scheme() == QLatin1String(kPageScheme) && type != NavigationTypeLinkClicked)
        return true;
    return m_policy ? m_policy(url, type == NavigationTypeLinkClicked) : false;
}

void DocumentWebPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID)
{
    Q_UNUSED(sourceID);
    // The engine reports an uncaught exception as an error line starting so;
    // a script's own console.error is not a failure of the page.
    if (level == ErrorMessageLevel && message.startsWith(QLatin1String("Uncaught")))
        Q_EMIT scriptFailed(message, lineNumber);
}

QWebEnginePage *DocumentWebPage::createWindow(WebWindowType)
{
    qCDebug(lcApp) << "webView:decidePolicyForNewWindowAction:request:frameName:listener:";
    return nullptr;
}

QelWebViewWithResize::QelWebViewWithResize(QWidget *parent)
    : QWebEngineView(parent)
{
    // Installed here so stored pages can be served by the time this view loads one.
    installPageSchemeHandler();
    m_resizeEnd.setSingleShot(true);
    m_resizeEnd.setInterval(250);
    connect(&m_resizeEnd, &QTimer::timeout, this, &QelWebViewWithResize::viewDidEndLiveResize);
}

void QelWebViewWithResize::refresh()
{
    qCDebug(lcApp) << "Refreshing web content";
    // Queued, so m_htmlContent is read when the call runs; each refresh queued in a row reloads
    // the latest content.
    QMetaObject::invokeMethod(
        this, [this] { loadNow(m_htmlContent); }, Qt::QueuedConnection);
}

void QelWebViewWithResize::loadHTML(const QString &html)
{
    // Unlike refresh, the text is copied now, so later changes to htmlContent do not affect this
    // load.
    QMetaObject::invokeMethod(
        this, [this, html] { loadNow(html); }, Qt::QueuedConnection);
}

void QelWebViewWithResize::loadNow(const QString &html)
{
    ++m_loadsDone;
    // UTF-8 takes at most three bytes per UTF-16 unit, so a string of at most a third of the limit
    // cannot pass it and skips the conversion; 300,000 units go straight to setHtml.
    if (html.size() > kSetHtmlLimitBytes / 3 && html.toUtf8().size() > kSetHtmlLimitBytes)
        setUrl(PageSchemeHandler::shared().store(html));
    else
        setHtml(html);
}

void QelWebViewWithResize::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    // Each resize restarts the 250 ms single-shot timer, so the page reloads once, 250 ms after
    // the last resize event.
    m_resizeEnd.start();
}

void QelWebViewWithResize::viewDidEndLiveResize()
{
    // With the flag off, resizes reload nothing.
    if (!m_refreshOnResizeFlag)
        return;
    qCDebug(lcApp) << "viewDidEndLiveResize";
    refresh();
}

PathControl::PathControl(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays last: buttons are inserted before it, and the rebuild in setPath removes
    // every item except it.
    m_layout->addStretch(1);
}

void PathControl::setPath(const QString &path)
{
    // The same path keeps the existing buttons.
    if (path == m_path)
        return;
    m_path = path;
    while (m_layout->count() > 1) {
        QLayoutItem *item = m_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    // "/Files/a%2Fb" splits into "", "Files" and "a%2Fb", giving buttons "Files" and "› a/b" for
    // levels 0 and 1; the escaped slash is restored only after splitting.
    const QStringList parts = path.split(QLatin1Char('/'));
    // The first part, before the leading "/", is empty.
    for (int level = 0; level + 1 < parts.size(); ++level) {
        QString name = parts.at(level + 1);
        name.replace(QStringLiteral("%2F"), QStringLiteral("/"));
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setText(level == 0 ? name : QStringLiteral("\u203A ") + name);
        button->setToolTip(name);
        // Each button emits its own level, counted from 0 for the first named part.
        connect(button, &QToolButton::clicked, this, [this, level] { Q_EMIT levelClicked(level); });
        m_layout->insertWidget(level, button);
    }
}

QelOutlineView::QelOutlineView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
}

void QelOutlineView::mousePressEvent(QMouseEvent *event)
{
    // With Alt held the base handler still runs, then any expansion it changed on the pressed row
    // is set back.
    if (event->modifiers().testFlag(Qt::AltModifier)) {
        // Selecting still works; only the expansion is refused.
        const QModelIndex index = indexAt(event->position().toPoint());
        const bool wasExpanded = index.isValid() && isExpanded(index);
        QTreeView::mousePressEvent(event);
        if (index.isValid() && isExpanded(index) != wasExpanded)
            setExpanded(index, wasExpanded);
        return;
    }
    QTreeView::mousePressEvent(event);
}

void QelOutlineView::keyPressEvent(QKeyEvent *event)
{
    // Alt with Right, Plus or Asterisk is swallowed, so the keyboard cannot expand with Alt held
    // either.
    if (event->modifiers().testFlag(Qt::AltModifier)
        && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Plus || event->key() == Qt::Key_Asterisk))
        return;
    QTreeView::keyPressEvent(event);
}

} // namespace vantrel
