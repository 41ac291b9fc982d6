#pragma once

#include "diff/diffbrowseritem.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QStyledItemDelegate>

class QAbstractItemView;
class QKeyEvent;

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

// The section comparison outline over DiffBrowserItem rows. A row's children
// are asked for when the view first expands it (fetchMore), never before and
// never twice; a row that is reached under two file rows gets a node under
// each.
class DiffOutlineItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Columns { NameColumn, ChangeColumn, FileColumn, SectionColumn, ActionsColumn, ColumnCount };
    // The name column shows a long sentence shortened to one line; this role
    // gives its whole text (for copying).
    enum Roles { FullTextRole = Qt::UserRole + 1 };
    // Longer names are shortened on their row and in their tooltip.
    static constexpr qsizetype kRowTextLimit = 300;
    static constexpr qsizetype kToolTipTextLimit = 2000;
    // The same list for the same row on every call.
    using Expand = std::function<const DiffBrowserItemList &(const DiffBrowserItemPtr &)>;

    DiffOutlineItemModel(Expand expand, QObject *parent = nullptr);
    ~DiffOutlineItemModel() override;

    void setFileRows(const DiffBrowserItemList &rows);
    DiffBrowserItemPtr itemAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;

    Expand m_expand;
    std::unique_ptr<Node> m_root;
};

// Draws a row's "Copy Object" / "Organization Diff" and "Copy Contents"
// buttons in the actions column and reports a click on one of them.
class DiffRowButtonsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Button { CopyObject, CopyContents };
    using Clicked = std::function<void(const DiffBrowserItemPtr &, Button)>;

    DiffRowButtonsDelegate(DiffOutlineItemModel *model, Clicked clicked, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    // Where the buttons of a row sit within its cell.
    struct Placed {
        Button button;
        QString title;
        QRect rect;
    };
    QList<Placed> buttonsOf(const DiffBrowserItem &row, const QStyleOptionViewItem &option) const;

    // The keyboard reaches the buttons too: Tab walks the current row's
    // buttons before it leaves the outline, Shift+Tab walks back, Space or
    // Return presses the button that has the focus. Returns true when the
    // key was used.
    bool handleKey(QAbstractItemView *view, const QKeyEvent *event);
    // The button of `row` that has the keyboard focus, -1 for none.
    int focusedButton(const QModelIndex &row) const;

private:
    DiffOutlineItemModel *m_model;
    Clicked m_clicked;
    QPersistentModelIndex m_focusRow;
    int m_focusButton = -1;
};

} // namespace vantrel
