#pragma once

#include "model/browseritem.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QMultiHash>

#include <memory>
#include <vector>

namespace vantrel {

// The browser tree as an item model for the column browser and the outline.
// Each node keeps a snapshot of its item's children taken when a view first
// asks for them; the window calls refreshChildren after it changes an item's
// children (a pull, a free-form search), so views never see a list change
// under them. Main thread only.
class BrowserItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The column browser and the outline decide branches and selectability
    // differently.
    enum class Mode { ColumnBrowser, Outline };
    enum Roles { KindRole = Qt::UserRole + 1 };

    explicit BrowserItemModel(Mode mode, QObject *parent = nullptr);
    ~BrowserItemModel() override;

    void setRoots(const BrowserItemList &roots);
    const BrowserItemList &roots() const { return m_roots; }

    BrowserItemPtr itemAt(const QModelIndex &index) const;
    // One row per level from the top; empty for the invalid index.
    QList<int> pathForIndex(const QModelIndex &index) const;
    // The index of a path, or the invalid index when a level does not exist.
    QModelIndex indexForPath(const QList<int> &path) const;

    // Takes a new snapshot of the children of the item at `path` (the roots
    // for an empty path), announcing removal and insertion.
    void refreshChildren(const QList<int> &path);
    // The same for every place the item is shown.
    void refreshChildrenOf(const BrowserItem *item);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node {
        BrowserItemPtr item;
        Node *parent = nullptr;
        int row = 0;
        int depth = -1; // -1 for the invisible root
        bool built = false;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node *nodeFor(const QModelIndex &index) const;
    void build(Node *node) const;
    void refreshNode(Node *node, const QModelIndex &index);
    void forget(Node *node) const;
    BrowserItemList childrenOf(const Node *node) const;

    Mode m_mode;
    BrowserItemList m_roots;
    mutable Node m_root;
    mutable QMultiHash<const BrowserItem *, Node *> m_nodes;
};

// Kinds drawn as leaves in browser columns 1 and up.
bool isBrowserLeafKind(XMLQueryType kind);
// Kinds drawn greyed in browser columns 1 and up; they cannot be chosen.
bool isBrowserDisabledKind(XMLQueryType kind);

} // namespace vantrel
