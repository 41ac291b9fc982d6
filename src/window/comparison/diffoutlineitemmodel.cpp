#include "window/comparison/diffoutlineitemmodel.h"

#include "window/common/icons.h"
#include "window/comparison/diffrowcopy.h"

#include <QtCore/QLocale>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace vantrel {

struct DiffOutlineItemModel::Node {
    DiffBrowserItemPtr item;
    Node *parent = nullptr;
    int row = 0;
    bool fetched = false;
    std::vector<std::unique_ptr<Node>> children;

    void append(const DiffBrowserItemPtr &child)
    {
        auto node = std::make_unique<Node>();
        node->item = child;
        node->parent = this;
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
    if (text.size() <= limit)
        return text;
    const QString count = QLocale(QLocale::English).toString(text.size());
    if (forToolTip)
        return text.left(limit) + QStringLiteral("…\n\n(") + count
            + QStringLiteral(" characters in all; Copy Text copies the whole sentence.)");
    return text.left(limit).simplified() + QStringLiteral("… (") + count + QStringLiteral(" characters)");
}

} // namespace

DiffOutlineItemModel::DiffOutlineItemModel(Expand expand, QObject *parent)
    : QAbstractItemModel(parent)
    , m_expand(std::move(expand))
    , m_root(std::make_unique<Node>())
{
    m_root->fetched = true;
}

DiffOutlineItemModel::~DiffOutlineItemModel() = default;

void DiffOutlineItemModel::setFileRows(const DiffBrowserItemList &rows)
{
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->fetched = true;
    for (const DiffBrowserItemPtr &row : rows)
        m_root->append(row);
    endResetModel();
}

DiffOutlineItemModel::Node *DiffOutlineItemModel::nodeOf(const QModelIndex &index) const
{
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
    return createIndex(row, column, nodeOf(parent)->children[std::size_t(row)].get());
}

QModelIndex DiffOutlineItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Node *parent = nodeOf(child)->parent;
    if (!parent || parent == m_root.get())
        return {};
    return createIndex(parent->row, 0, parent);
}

int DiffOutlineItemModel::rowCount(const QModelIndex &parent) const
{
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
    if (!node->fetched)
        return !node->item->isLeaf;
    return !node->children.empty();
}

bool DiffOutlineItemModel::canFetchMore(const QModelIndex &parent) const
{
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
    node->fetched = true;
    const DiffBrowserItemList &children = m_expand(node->item);
    if (children.isEmpty()) {
        // The expansion arrow goes away.
        Q_EMIT dataChanged(parent, parent);
        return;
    }
    beginInsertRows(parent, 0, int(children.size()) - 1);
    for (const DiffBrowserItemPtr &child : children)
        node->append(child);
    endInsertRows();
}

QVariant DiffOutlineItemModel::data(const QModelIndex &index, int role) const
{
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
    default:
        return {};
    }
}

QVariant DiffOutlineItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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
        return QString();
    default:
        return {};
    }
}

// ---- the row buttons -----------------------------------------------------------

DiffRowButtonsDelegate::DiffRowButtonsDelegate(DiffOutlineItemModel *model, Clicked clicked, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_clicked(std::move(clicked))
{ }

QList<DiffRowButtonsDelegate::Placed> DiffRowButtonsDelegate::buttonsOf(
    const DiffBrowserItem &row, const QStyleOptionViewItem &option) const
{
    QList<Placed> placed;
    int left = option.rect.left() + 2;
    const auto add = [&](Button button, const QString &title) {
        const int width = option.fontMetrics.horizontalAdvance(title) + 18;
        placed.append({ button, title, QRect(left, option.rect.top() + 1, width, option.rect.height() - 2) });
        left += width + 4;
    };
    // A copy button shows only where the kind has a clipboard form and the
    // side the row shows has something to copy.
    const bool copyObject = row.copyObjectButtonTitle() == QLatin1String("Copy Object");
    if (!row.isHiddenCopyObjectButton() && (!copyObject || diffRowCanCopy(row, DiffRowCopy::Object)))
        add(Button::CopyObject, row.copyObjectButtonTitle());
    if (!row.isHiddenCopyContentsButton() && diffRowCanCopy(row, DiffRowCopy::Contents))
        add(Button::CopyContents, QStringLiteral("Copy Contents"));
    return placed;
}

void DiffRowButtonsDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const DiffBrowserItemPtr row = m_model->itemAt(index);
    if (!row)
        return;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int focused = focusedButton(index);
    int position = 0;
    for (const Placed &button : buttonsOf(*row, option)) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = button.rect;
        buttonOption.text = button.title;
        buttonOption.state = QStyle::State_Enabled | QStyle::State_Raised;
        const bool hasFocus = position++ == focused;
        if (hasFocus)
            buttonOption.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        buttonOption.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &buttonOption, painter, option.widget);
        if (hasFocus) {
            // A ring that shows on a selected row as on any other.
            const bool selected = option.state & QStyle::State_Selected;
            painter->save();
            painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(button.rect).adjusted(1, 1, -1, -1), 3, 3);
            painter->restore();
        }
    }
}

QSize DiffRowButtonsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
    return size;
}

int DiffRowButtonsDelegate::focusedButton(const QModelIndex &row) const
{
    if (m_focusButton < 0 || !m_focusRow.isValid() || row.row() != m_focusRow.row()
        || row.parent() != m_focusRow.parent())
        return -1;
    return m_focusButton;
}

bool DiffRowButtonsDelegate::handleKey(QAbstractItemView *view, const QKeyEvent *event)
{
    const QModelIndex current = view->currentIndex();
    const QModelIndex cell = current.isValid() ? current.siblingAtColumn(DiffOutlineItemModel::ActionsColumn)
                                               : QModelIndex();
    const DiffBrowserItemPtr row = m_model->itemAt(cell);
    if (!row) {
        m_focusButton = -1;
        return false;
    }
    QStyleOptionViewItem option;
    option.rect = view->visualRect(cell);
    option.fontMetrics = view->fontMetrics();
    const QList<Placed> buttons = buttonsOf(*row, option);
    int focused = focusedButton(cell);
    const auto focusOn = [&](int button) {
        m_focusRow = cell;
        m_focusButton = button;
        view->viewport()->update();
        return true;
    };
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
        if (focused + 1 < buttons.size())
            return focusOn(focused + 1);
        focusOn(-1);
        return false;
    case Qt::Key_Backtab:
        if (focused >= 0)
            return focusOn(focused - 1);
        return false;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focused < 0 || focused >= buttons.size())
            return false;
        m_clicked(row, buttons.at(focused).button);
        return true;
    default:
        return false;
    }
}

bool DiffRowButtonsDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (const DiffBrowserItemPtr row = m_model->itemAt(index)) {
            for (const Placed &button : buttonsOf(*row, option)) {
                if (button.rect.contains(mouse->position().toPoint())) {
                    m_clicked(row, button.button);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace vantrel
