#pragma once

#include "diff/diffbrowseritem.h"

#include <QtCore/QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

// The section comparison outline over DiffBrowserItem rows. A row's children
// are asked for when the view first expands it (fetchMore), never twice; a
// row that is reached under two file rows gets a node under each. A row whose
// children are cheap to work out (`knownEarly`) is asked as soon as the view
// wants to know whether to draw its arrow, so that only rows with something
// inside show one; any other row not yet expanded shows it unless it is a
// leaf.
class DiffOutlineItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Columns { NameColumn, ChangeColumn, FileColumn, SectionColumn, ActionsColumn, ColumnCount };
    // The roles a cell answers (roleNames() lists them all): display; the
    // name column also a tooltip, the kind's icon, a bold font for rows whose
    // two names differ, and FullTextRole; the change column also its image.
    // The name column shows a long sentence shortened to one line;
    // FullTextRole gives its whole text (for copying).
    enum Roles { FullTextRole = Qt::UserRole + 1 };
    // Longer names are shortened on their row and in their tooltip.
    static constexpr qsizetype kRowTextLimit = 300;
    static constexpr qsizetype kToolTipTextLimit = 2000;
    // The same list for the same row on every call.
    using Expand = std::function<const DiffBrowserItemList &(const DiffBrowserItemPtr &)>;

    using KnownEarly = std::function<bool(const DiffBrowserItem &)>;

    DiffOutlineItemModel(Expand expand, QObject *parent = nullptr);
    DiffOutlineItemModel(Expand expand, KnownEarly knownEarly, QObject *parent = nullptr);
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
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;

    Expand m_expand;
    KnownEarly m_knownEarly;
    std::unique_ptr<Node> m_root;
};

} // namespace vantrel
