/*
 * Backs a five-column tree view over shared DiffBrowserItem rows, building its tree of Node
 * objects lazily. setFileRows resets the model with one top-level node per file row. A node's
 * children are filled by fetchMore calling the Expand function, and the node's fetched flag
 * ensures that happens only once. Each index carries a raw Node pointer, which nodeOf maps back;
 * an invalid index stands for the root. hasChildren decides whether a row shows an expansion arrow
 * before it is fetched, calling Expand early only for rows that KnownEarly accepts.
 */
#include "window/comparison/diffoutlineitemmodel.h"

#include "window/common/icons.h"

#include <QtCore/QLocale>
#include <QtGui/QFont>

namespace vantrel {

// One position in the tree. The same item may sit in nodes under different parents. Each child is
// owned through a unique_ptr, so a Node's address stays fixed while its siblings vector grows;
// indexes keep that address until the next reset.
struct DiffOutlineItemModel::Node {
    DiffBrowserItemPtr item;
    Node *parent = nullptr;
    int row = 0;
    // Set once Expand has been asked for this node; from then on, children alone decide
    // hasChildren.
    bool fetched = false;
    std::vector<std::unique_ptr<Node>> children;

    void append(const DiffBrowserItemPtr &child)
    {
        auto node = std::make_unique<Node>();
        node->item = child;
        node->parent = this;
        // The row is taken before the push, so it equals the child's final position: the first
        // child gets 0, the next 1.
        node->row = int(children.size());
        children.push_back(std::move(node));
    }
};

namespace {

// A text up to `limit` characters as it is; a longer one cut there (on one
// line for a row) and followed by how long it is, since a detail sentence may
// carry two whole style sheets.
QString shortenedText(const QString &text, qsizetype limit, bool forToolTip)
{
    // Example: a 1200-character name with the 300 row limit shows its first 300 characters, then
    // "… (1,200 characters)".
    if (text.size() <= limit)
        return text;
    // The English locale gives the same grouping, such as "1,200", whatever the user's locale is.
    const QString count = QLocale(QLocale::English).toString(text.size());
    if (forToolTip)
        return text.left(limit) + QStringLiteral("…\n\n(") + count
            + QStringLiteral(" characters in all; Copy Text copies the whole sentence.)");
    // simplified() runs after the cut, so newlines inside the first `limit` characters become
    // single spaces and the row stays on one line.
    return text.left(limit).simplified() + QStringLiteral("… (") + count + QStringLiteral(" characters)");
}

} // namespace

DiffOutlineItemModel::DiffOutlineItemModel(Expand expand, QObject *parent)
    : DiffOutlineItemModel(std::move(expand), {}, parent)
{ }

DiffOutlineItemModel::DiffOutlineItemModel(Expand expand, KnownEarly knownEarly, QObject *parent)
    : QAbstractItemModel(parent)
    , m_expand(std::move(expand))
    , m_knownEarly(std::move(knownEarly))
    , m_root(std::make_unique<Node>())
{
    // The root never goes through fetchMore, because canFetchMore rejects the invalid index; its
    // children come only from setFileRows.
    m_root->fetched = true;
}

DiffOutlineItemModel::~DiffOutlineItemModel() = default;

void DiffOutlineItemModel::setFileRows(const DiffBrowserItemList &rows)
{
    // The reset discards every Node, so all earlier indexes, including persistent ones, become
    // invalid.
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->fetched = true;
    for (const DiffBrowserItemPtr &row : rows)
        m_root->append(row);
    endResetModel();
}

DiffOutlineItemModel::Node *DiffOutlineItemModel::nodeOf(const QModelIndex &index) const
{
    // Every valid index was made by index() or parent() with a Node pointer, so the cast is sound
    // for this model's indexes.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

DiffBrowserItemPtr DiffOutlineItemModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->item : nullptr;
}

QModelIndex DiffOutlineItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // hasIndex checks the row against rowCount, so the children access stays in range. Every
    // column of a row points to the same Node.
    return createIndex(row, column, nodeOf(parent)->children[std::size_t(row)].get());
}

QModelIndex DiffOutlineItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Node *parent = nodeOf(child)->parent;
    // Top-level nodes have the root as parent and must report an invalid parent. A null parent
    // belongs only to the root, which no index holds.
    if (!parent || parent == m_root.get())
        return {};
    // A parent index is always in column 0, where the tree hangs.
    return createIndex(parent->row, 0, parent);
}

int DiffOutlineItemModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children.
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int DiffOutlineItemModel::columnCount(const QModelIndex &) const { return ColumnCount; }

bool DiffOutlineItemModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    const Node *node = nodeOf(parent);
    if (node->fetched)
        return !node->children.empty();
    if (node->item->isLeaf)
        return false;
    // The expansion gives the same list again, so asking now costs nothing later.
    if (m_knownEarly && m_knownEarly(*node->item))
        return !m_expand(node->item).isEmpty();
    // Any other unfetched non-leaf row shows an arrow. If fetchMore then finds no children, it
    // updates the row so the arrow disappears.
    return true;
}

bool DiffOutlineItemModel::canFetchMore(const QModelIndex &parent) const
{
    // This rules out the root and every column but the first.
    if (!parent.isValid() || parent.column() > 0)
        return false;
    const Node *node = nodeOf(parent);
    return !node->fetched && !node->item->isLeaf;
}

void DiffOutlineItemModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    Node *node = nodeOf(parent);
    // The flag is set before Expand is called, so an empty result still makes hasChildren answer
    // false afterwards.
    node->fetched = true;
    const DiffBrowserItemList &children = m_expand(node->item);
    if (children.isEmpty()) {
        // The expansion arrow goes away.
        Q_EMIT dataChanged(parent, parent);
        return;
    }
    // Example: with three children, rows 0 to 2 are announced. The node has none before, since
    // only this path appends under a non-root node.
    beginInsertRows(parent, 0, int(children.size()) - 1);
    for (const DiffBrowserItemPtr &child : children)
        node->append(child);
    endInsertRows();
}

QVariant DiffOutlineItemModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects invalid indexes and indexes belonging to another model.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const DiffBrowserItem &item = *nodeOf(index)->item;
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole)
            return shortenedText(item.name, kRowTextLimit, false);
        if (role == Qt::ToolTipRole)
            return shortenedText(item.name, kToolTipTextLimit, true);
        if (role == FullTextRole)
            return item.name;
        if (role == Qt::DecorationRole)
            return kindIcon(item.code);
        // Rows that are not bold get no font, so the view's default font applies.
        if (role == Qt::FontRole && item.isBold()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case ChangeColumn:
        if (role == Qt::DisplayRole)
            return item.changeTypeString();
        if (role == Qt::DecorationRole)
            return namedImage(item.imageChangeName());
        return {};
    case FileColumn:
        return role == Qt::DisplayRole ? QVariant(item.fileName) : QVariant();
    case SectionColumn:
        return role == Qt::DisplayRole ? QVariant(item.section) : QVariant();
    // The actions column falls here and has no data of its own.
    default:
        return {};
    }
}

QHash<int, QByteArray> DiffOutlineItemModel::roleNames() const
{
    return {
        { Qt::DisplayRole, QByteArrayLiteral("display") },
        { Qt::ToolTipRole, QByteArrayLiteral("toolTip") },
        { Qt::DecorationRole, QByteArrayLiteral("decoration") },
        { Qt::FontRole, QByteArrayLiteral("font") },
        { FullTextRole, QByteArrayLiteral("fullText") },
    };
}

QVariant DiffOutlineItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and non-display roles get the base class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case ChangeColumn:
        return QStringLiteral("Change");
    case FileColumn:
        return QStringLiteral("File");
    case SectionColumn:
        return QStringLiteral("Section");
    case ActionsColumn:
        // The actions column has an empty title.
        return QString();
    default:
        return {};
    }
}

} // namespace vantrel
