/*
 * Presents a tree of browser items to Qt views, in a column-browser mode or an outline mode. Nodes
 * mirror items lazily: a node's children are snapshotted from its item the first time a view asks
 * for its row count or an index under it. m_nodes maps each item to every node that shows it,
 * since one item can sit in several places. A refresh replaces a built node's whole child list
 * with a new snapshot inside remove and insert notifications, and row paths let callers name a
 * node across such rebuilds. Item kinds decide which rows are leaves or disabled in the column
 * browser.
 */
#include "window/browser/browseritemmodel.h"

#include "model/texthelpers.h"
#include "window/browser/documenttexts.h"
#include "window/common/icons.h"

#include <QtCore/QSize>

namespace vantrel {

namespace {

using K = XMLQueryType;

constexpr int kBrowserRowHeight = 18;

} // namespace

// Disabled kinds count as leaves too, so a greyed row never opens a next column.
bool isBrowserLeafKind(XMLQueryType kind)
{
    switch (kind) {
    case K::file_DAMAGED:
    case K::file_GRANDTOTAL:
    case K::menuItem:
    case K::inboundAuthorization:
    case K::outboundAuthorization:
        return true;
    default:
        return isBrowserDisabledKind(kind);
    }
}

bool isBrowserDisabledKind(XMLQueryType kind)
{
    switch (kind) {
    case K::tables_Grey:
    case K::layouts_Grey:
    case K::themes_Grey:
    case K::scripts_Grey:
    case K::stepsFlat_Grey:
    case K::customFunctions_Grey:
    case K::accounts_Grey:
    case K::privilegeSets_Grey:
    case K::extendedPrivileges_Grey:
    case K::customMenuSets_Grey:
    case K::customMenus_Grey:
    case K::valueLists_Grey:
    case K::relationships_Grey:
    case K::tableOccurrences_Grey:
    case K::serializedFields_Grey:
    case K::fileReferences_Grey:
    case K::authorizedFileAccess_Grey:
    case K::nothingfoundindicator:
    case K::loadingplaceholder:
    case K::tobeimplemented:
    case K::comment:
    case K::scriptsFlat_Grey:
    case K::customMenuItems_Grey:
        return true;
    default:
        return false;
    }
}

BrowserItemModel::BrowserItemModel(Mode mode, QObject *parent)
    : QAbstractItemModel(parent)
    , m_mode(mode)
{ }

BrowserItemModel::~BrowserItemModel() = default;

void BrowserItemModel::setRoots(const BrowserItemList &roots)
{
    // Every cached node is dropped inside the reset, so no index handed out earlier can reach a
    // freed node; the root is rebuilt on the next question.
    beginResetModel();
    m_roots = roots;
    m_nodes.clear();
    m_root.children.clear();
    m_root.built = false;
    endResetModel();
}

BrowserItemList BrowserItemModel::childrenOf(const Node *node) const
{
    // The root node, whose depth is below zero, shows the roots; any other node shows its item's
    // children.
    return node->depth < 0 ? m_roots : node->item->children;
}

void BrowserItemModel::build(Node *node) const
{
    if (node->built)
        return;
    // Marked before the loop; the children are a snapshot, so later changes to the item's list
    // show only after a refresh.
    node->built = true;
    const BrowserItemList children = childrenOf(node);
    node->children.reserve(size_t(children.size()));
    for (int row = 0; row < children.size(); ++row) {
        auto child = std::make_unique<Node>();
        child->item = children.at(row);
        child->parent = node;
        child->row = row;
        child->depth = node->depth + 1;
        // A multi-hash entry, because the same item may be shown by several nodes.
        m_nodes.insert(child->item.get(), child.get());
        node->children.push_back(std::move(child));
    }
}

BrowserItemModel::Node *BrowserItemModel::nodeFor(const QModelIndex &index) const
{
    // An invalid index stands for the root; a valid one carries its node as the internal pointer.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : &m_root;
}

BrowserItemPtr BrowserItemModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? nodeFor(index)->item : BrowserItemPtr();
}

QList<int> BrowserItemModel::pathForIndex(const QModelIndex &index) const
{
    QList<int> path;
    // Rows are collected from the node up to the root: row 2 under top-level row 0 gives [0, 2],
    // and the root gives an empty path.
    for (const Node *node = index.isValid() ? nodeFor(index) : nullptr; node && node->depth >= 0; node = node->parent)
        path.prepend(node->row);
    return path;
}

QModelIndex BrowserItemModel::indexForPath(const QList<int> &path) const
{
    QModelIndex current;
    for (const int row : path) {
        // rowCount builds each level on the way, so a path into unbuilt rows still resolves; any
        // row out of range yields the invalid index.
        if (row < 0 || row >= rowCount(current))
            return {};
        current = index(row, 0, current);
    }
    return current;
}

void BrowserItemModel::forget(Node *node) const
{
    // Descendants leave m_nodes before their nodes are freed, and only the exact item and node
    // pair is removed, so other places showing the same item stay mapped.
    for (const std::unique_ptr<Node> &child : node->children) {
        forget(child.get());
        m_nodes.remove(child->item.get(), child.get());
    }
}

void BrowserItemModel::refreshNode(Node *node, const QModelIndex &parentIndex)
{
    if (!node->built)
        return; // no view has asked yet; the next question takes a fresh snapshot
    // Old rows go in one removal, then the new snapshot in one insertion; building between
    // beginInsertRows and endInsertRows keeps the views' row count equal to the nodes made.
    if (!node->children.empty()) {
        beginRemoveRows(parentIndex, 0, int(node->children.size()) - 1);
        forget(node);
        node->children.clear();
        endRemoveRows();
    }
    const BrowserItemList children = childrenOf(node);
    if (children.isEmpty())
        return;
    beginInsertRows(parentIndex, 0, int(children.size()) - 1);
    node->built = false;
    build(node);
    endInsertRows();
}

void BrowserItemModel::refreshChildren(const QList<int> &path)
{
    const QModelIndex parentIndex = indexForPath(path);
    // A non-empty path that no longer resolves names rows that are gone, so nothing is refreshed;
    // an empty path refreshes the roots.
    if (!path.isEmpty() && !parentIndex.isValid())
        return;
    refreshNode(nodeFor(parentIndex), parentIndex);
}

void BrowserItemModel::refreshChildrenOf(const BrowserItem *item)
{
    // Copied first, because refreshing removes entries from m_nodes.
    const QList<Node *> nodes = m_nodes.values(item);
    for (Node *node : nodes)
        refreshNode(node, createIndex(node->row, 0, node));
}

QModelIndex BrowserItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    Node *node = nodeFor(parent);
    // Asking for an index builds the parent's children.
    build(node);
    if (row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex BrowserItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const Node *node = nodeFor(child);
    Node *parentNode = node->parent;
    // Top-level rows report the invalid parent, which Qt reads as the root.
    if (!parentNode || parentNode->depth < 0)
        return {};
    return createIndex(parentNode->row, 0, parentNode);
}

int BrowserItemModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    Node *node = nodeFor(parent);
    build(node);
    return int(node->children.size());
}

int BrowserItemModel::columnCount(const QModelIndex &) const { return 1; }

bool BrowserItemModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return !m_roots.isEmpty();
    Node *node = nodeFor(parent);
    const BrowserItem &item = *node->item;
    if (m_mode == Mode::ColumnBrowser) {
        // A top-level row is never a leaf here, and any other non-leaf claims children even when
        // it has none.
        if (node->depth >= 1 && isBrowserLeafKind(item.code))
            return false;
        return true;
    }
    // The outline: a triangle while children may still come.
    if (!item.children.isEmpty())
        return true;
    // An item whose details were never pulled keeps its triangle until they are.
    return !item.detailsPulled;
}

QVariant BrowserItemModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    Node *node = nodeFor(index);
    BrowserItem &item = *node->item;
    switch (role) {
    case Qt::DisplayRole:
        // Rows are one line high; the tooltip carries the whole name.
        return stripLineBreaks(item.name);
    case Qt::DecorationRole:
        return kindIcon(item.code);
    case Qt::ToolTipRole:
        return browserItemTooltipText(item);
    case Qt::SizeHintRole:
        if (m_mode == Mode::ColumnBrowser)
            return QSize(-1, kBrowserRowHeight);
        return {};
    case KindRole:
        return queryTypeValue(item.code);
    default:
        return {};
    }
}

Qt::ItemFlags BrowserItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Node *node = nodeFor(index);
    const BrowserItem &item = *node->item;
    if (m_mode == Mode::ColumnBrowser) {
        // A disabled kind below the top level is not even enabled, so it cannot be clicked.
        if (node->depth >= 1 && isBrowserDisabledKind(item.code))
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (node->depth >= 1 && isBrowserLeafKind(item.code))
            flags |= Qt::ItemNeverHasChildren;
        return flags;
    }
    // The outline: every row is selectable but a separator whose list was
    // never pulled; a free-form search row always is.
    const bool pulledLeaf = item.children.isEmpty() && item.detailsPulled;
    // Only a comment row that has children or was never pulled fails this test.
    const bool selectable = item.code == K::freeformTextSearch || item.code == K::freeformTextSearch_AGGREGATE
        || pulledLeaf || item.code != K::comment;
    return selectable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::ItemIsEnabled;
}

} // namespace vantrel
