#include "window/browser/columnbrowser.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace vantrel {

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
        setUniformItemSizes(true);
    }

    void detach() { m_browser = nullptr; }

    void setSelectionModel(QItemSelectionModel *selectionModel) override
    {
        QListView::setSelectionModel(selectionModel);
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
        if (isGreyedAt(event))
            return;
        m_pressed = true;
        QListView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!isGreyedAt(event))
            QListView::mouseReleaseEvent(event);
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
        return index.isValid() && !(index.flags() & Qt::ItemIsEnabled);
    }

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
    auto *column = new BrowserColumn(this, viewport());
    initializeColumn(column);
    if (!m_columnDelegate)
        m_columnDelegate = new BrowserColumnDelegate(itemDelegate(), this);
    column->setItemDelegate(m_columnDelegate);
    column->setRootIndex(rootIndex);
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
    if (bar->value() == 0 || isRightToLeft())
        return;
    // A new column stays hidden until the view has slid to it; a closed one
    // was hidden on purpose and waits for its deletion.
    int right = 0;
    for (QWidget *child : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            right = std::max(right, child->geometry().right() + 1);
    }
    const int gap = viewport()->width() - right;
    if (gap > 0)
        bar->setValue(std::max(0, bar->value() - gap));
}

QList<QAbstractItemView *> QelBrowser::columns() const
{
    QList<QAbstractItemView *> shown;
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
    m_path.clear();
    for (const QModelIndex &index : path)
        m_path.append(QPersistentModelIndex(index));
    applyHighlightedPath();
}

void QelBrowser::applyHighlightedPath()
{
    if (m_applying)
        return;
    m_applying = true;
    // A selection model can serve several columns at once (a column being
    // closed keeps the view's own model until it is deleted), so each model
    // holds the path rows of all the columns it serves.
    QHash<QItemSelectionModel *, QList<QModelIndex>> wantedByModel;
    const QList<BrowserColumn *> columns = viewport()->findChildren<BrowserColumn *>(Qt::FindDirectChildrenOnly);
    // Moving a column's current row to its path row only marks it; a list
    // would scroll to it, and a click in a column whose path row the wheel
    // moved out of sight would then move the rows under the pointer.
    QList<BrowserColumn *> scrolling;
    for (BrowserColumn *column : columns) {
        if (column->hasAutoScroll()) {
            column->setAutoScroll(false);
            scrolling.append(column);
        }
    }
    for (BrowserColumn *column : columns) {
        QItemSelectionModel *selection = column->selectionModel();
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
    for (BrowserColumn *column : std::as_const(scrolling))
        column->setAutoScroll(true);
    m_applying = false;
}

} // namespace vantrel
