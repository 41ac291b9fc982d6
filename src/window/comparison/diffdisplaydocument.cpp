/*
 * Shows the result of comparing two script organizations as a five-column table: a line number,
 * each side's name with its kind icon, and the line a row moved to or from. DiffDisplayItemModel
 * holds a flat list of DiffDisplayItem rows that is replaced as a whole. Two
 * DiffDisplayIndentingDelegate objects, one per side, read that same list to indent each name by
 * its level and tint it by its change type. DiffDisplayDocument builds the window and owns the
 * model and the delegates. On setOrganizationDiff it keeps the result, passes the rows to the
 * model, counts the changes for the summary label and emits rowsArrived.
 */
#include "window/comparison/diffdisplaydocument.h"

#include "window/common/icons.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

// Pixels of left inset per indent level, so a row with origIndent 3 has its original name start 54
// pixels to the right.
constexpr int kIndentPerLevel = 18;

// A line of 0 or less shows as an empty cell rather than "0". The Line column does not use this
// and always prints its number.
QString lineText(qint64 line) { return line > 0 ? QString::number(line) : QString(); }

} // namespace

// ---- the model --------------------------------------------------------------------

void DiffDisplayItemModel::setRows(const QList<DiffDisplayItem> &rows)
{
    // A model reset rather than insert or remove signals, because the whole list is replaced;
    // views drop their selection and re-read every row.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int DiffDisplayItemModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the root has rows, so views never treat a row as having children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DiffDisplayItemModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DiffDisplayItemModel::data(const QModelIndex &index, int role) const
{
    // checkIndex refuses indices that are out of range or have a parent, so m_rows.at below only
    // sees a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DiffDisplayItem &row = m_rows.at(index.row());
    switch (index.column()) {
    case LineColumn:
        if (role == Qt::DisplayRole)
            return QString::number(row.line);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case OriginalColumn:
    case ModifiedColumn: {
        // Both name columns share this code; the column only decides which side's name and code
        // are read.
        const bool original = index.column() == OriginalColumn;
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return original ? row.origName : row.modName;
        if (role == Qt::DecorationRole)
            return kindIcon(original ? row.origCode : row.modCode);
        return {};
    }
    case OriginalNewLineColumn:
    case ModifiedOldLineColumn: {
        // The "Now at" column belongs to the original side and shows origNewLine; "Was at" belongs
        // to the modified side and shows modOldLine.
        const bool original = index.column() == OriginalNewLineColumn;
        if (role == Qt::DisplayRole)
            return lineText(original ? row.origNewLine : row.modOldLine);
        if (role == Qt::DecorationRole)
            return namedImage(original ? row.origImageChangeName() : row.modImageChangeName());
        return {};
    }
    default:
        return {};
    }
}

QVariant DiffDisplayItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display texts are custom; every other role and orientation falls back to
    // the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LineColumn:
        return QStringLiteral("Line");
    case OriginalColumn:
        return QStringLiteral("Original");
    case OriginalNewLineColumn:
        return QStringLiteral("Now at");
    case ModifiedOldLineColumn:
        return QStringLiteral("Was at");
    case ModifiedColumn:
        return QStringLiteral("Modified");
    default:
        return {};
    }
}

// ---- the name cells -------------------------------------------------------------

std::optional<QColor> diffDisplayChangeColor(ChangeType change)
{
    // None gives no colour, so paint leaves the cell's normal background. The return after the
    // switch covers values outside the enum.
    switch (change) {
    case ChangeType::Delete:
        return QColor(235, 215, 214);
    case ChangeType::Edit:
        return QColor(239, 230, 151);
    case ChangeType::Add:
        return QColor(217, 233, 208);
    case ChangeType::None:
        return std::nullopt;
    }
    return std::nullopt;
}

DiffDisplayIndentingDelegate::DiffDisplayIndentingDelegate(Side side, DiffDisplayItemModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_side(side)
    , m_model(model)
{ }

int DiffDisplayIndentingDelegate::indentOf(const DiffDisplayItem &row) const
{
    return int(m_side == Side::Original ? row.origIndent : row.modIndent) * kIndentPerLevel;
}

std::optional<QColor> DiffDisplayIndentingDelegate::colorOf(const DiffDisplayItem &row) const
{
    return diffDisplayChangeColor(m_side == Side::Original ? row.origChangeType : row.modChangeType);
}

void DiffDisplayIndentingDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The delegate reads the rows from m_model rather than through the index, so a row outside
    // that list is painted plainly instead of being read.
    if (index.row() < 0 || index.row() >= m_model->rows().size()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const DiffDisplayItem &row = m_model->rows().at(index.row());
    // The fill comes before the base paint, so the text and icon are drawn over the colour.
    if (const std::optional<QColor> color = colorOf(row))
        painter->fillRect(option.rect, *color);
    QStyleOptionViewItem moved = option;
    // Moving the rect's left edge shifts the text, icon and highlight right; the strip left of the
    // indent shows only the change colour.
    moved.rect.setLeft(option.rect.left() + indentOf(row));
    // The change colour stays visible under the alternating row colours.
    moved.features &= ~QStyleOptionViewItem::Alternate;
    QStyledItemDelegate::paint(painter, moved, index);
}

// ---- the window -----------------------------------------------------------------

DiffDisplayDocument::DiffDisplayDocument(QWidget *parent)
    : QMainWindow(parent)
{
    // The window deletes itself when closed, so whoever opens it need not keep or free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Script Organization"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    m_summary = new QLabel(QStringLiteral("Comparing the script catalogs…"), central);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    m_model = new DiffDisplayItemModel(this);
    m_table = new QTableView(central);
    m_table->setObjectName(QStringLiteral("diffDisplayTableView"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The two name columns share the spare width, while the three line columns keep fixed narrow
    // widths.
    m_table->horizontalHeader()->setSectionResizeMode(DiffDisplayItemModel::OriginalColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(DiffDisplayItemModel::ModifiedColumn, QHeaderView::Stretch);
    m_table->setColumnWidth(DiffDisplayItemModel::LineColumn, 50);
    m_table->setColumnWidth(DiffDisplayItemModel::OriginalNewLineColumn, 70);
    m_table->setColumnWidth(DiffDisplayItemModel::ModifiedOldLineColumn, 70);
    // Both delegates are parented to the window and bound to the same model; the side fixes which
    // indent and change fields each one uses.
    m_originalDelegate = new DiffDisplayIndentingDelegate(DiffDisplayIndentingDelegate::Side::Original, m_model, this);
    m_modifiedDelegate = new DiffDisplayIndentingDelegate(DiffDisplayIndentingDelegate::Side::Modified, m_model, this);
    m_table->setItemDelegateForColumn(DiffDisplayItemModel::OriginalColumn, m_originalDelegate);
    m_table->setItemDelegateForColumn(DiffDisplayItemModel::ModifiedColumn, m_modifiedDelegate);
    layout->addWidget(m_table, 1);
    setCentralWidget(central);
    resize(900, 700);
}

DiffDisplayIndentingDelegate *DiffDisplayDocument::delegate(DiffDisplayIndentingDelegate::Side side) const
{
    return side == DiffDisplayIndentingDelegate::Side::Original ? m_originalDelegate : m_modifiedDelegate;
}

void DiffDisplayDocument::setOrganizationDiff(OrganizationDiff result)
{
    // The result is kept because the summary text reads its originalData and modifiedData sizes.
    m_result = std::move(result);
    setDiffDisplayArray(m_result.rows);
}

void DiffDisplayDocument::setDiffDisplayArray(const QList<DiffDisplayItem> &rows)
{
    m_model->setRows(rows);
    // Marks that rows have arrived, even when the list is empty.
    m_hasRows = true;
    // An Edit on the original side counts as moved, an Add on the modified side as added and a
    // Delete on the original side as removed. For example, rows of original Edit, modified Add,
    // original Delete and original None give 1 moved, 1 added, 1 removed.
    qsizetype moved = 0, added = 0, deleted = 0;
    for (const DiffDisplayItem &row : rows) {
        moved += row.origChangeType == ChangeType::Edit;
        added += row.modChangeType == ChangeType::Add;
        deleted += row.origChangeType == ChangeType::Delete;
    }
    m_summary->setText(
        QStringLiteral("%1 original and %2 modified scripts and folders: %3 moved, %4 added, %5 removed.")
            .arg(m_result.originalData.size())
            .arg(m_result.modifiedData.size())
            .arg(moved)
            .arg(added)
            .arg(deleted));
    // Emitted last, so listeners see the model and the label already updated.
    Q_EMIT rowsArrived();
}

} // namespace vantrel
