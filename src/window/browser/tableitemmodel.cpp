/*
 * Builds the table's column list from column entries and serves a flat table model of browser
 * items, giving text, icons, tooltips and alignment. Each cell goes through cellValue: the fixed
 * icon and name columns read the item directly, and any other column reads the detailData value
 * under the column's identifier, then the named transformer if one is mapped, then number
 * formatting by cell type. setColumns and setRows reset the whole model. Transformer names are set
 * separately and read on every data call, with no reset.
 */
#include "window/browser/tableitemmodel.h"

#include "model/texthelpers.h"
#include "window/browser/documenttexts.h"
#include "window/common/icons.h"
#include "window/browser/valuetransformers.h"

#include <QtCore/QLocale>
#include <QtGui/QIcon>

namespace vantrel {

namespace {

// Identifier of the column that buildTableColumns moves to second place.
const QString kStepNumber = QStringLiteral("STEP_StepNumber");

// Digits after the point; number0, numberNoComma and any other type get 0.
int fractionDigits(const QString &cellType)
{
    if (cellType == QLatin1String("number1"))
        return 1;
    if (cellType == QLatin1String("number2"))
        return 2;
    if (cellType == QLatin1String("number6"))
        return 6;
    return 0;
}

} // namespace

// textRight counts as numeric for right alignment, but formatNumberCell leaves its text as is.
bool isNumberCellType(const QString &cellType)
{
    return cellType == QLatin1String("textRight") || cellType == QLatin1String("numberNoComma")
        || cellType == QLatin1String("number0") || cellType == QLatin1String("number1")
        || cellType == QLatin1String("number2") || cellType == QLatin1String("number6");
}

QString formatNumberCell(const QString &text, const QString &cellType)
{
    if (!isNumberCellType(cellType) || cellType == QLatin1String("textRight"))
        return text;
    bool ok = false;
    // Surrounding spaces are ignored: "  12.5 " parses, while "12,5" fails and comes back
    // unchanged.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return text;
    const int digits = fractionDigits(cellType);
    // The C locale keeps the point and the separators the same whatever the user's locale.
    // Clearing the options turns grouping on, so number2 turns 1234.5 into "1,234.50", and
    // numberNoComma turns 1234.56 into "1235".
    QLocale locale = QLocale::c();
    if (cellType == QLatin1String("numberNoComma"))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions({});
    return locale.toString(value, 'f', digits);
}

QList<TableColumn> buildTableColumns(const QList<QVariantMap> &entries, QHash<QString, QString> &transformerNames)
{
    QList<TableColumn> columns;
    // The icon column comes first, at width 24 with cell type "image"; the name column's key path
    // "name" is the one sortValue reads.
    columns.append({ kUniversalIcon, QString(), QStringLiteral("image"), QString(), 24 });
    columns.append({ kUniversalName, QStringLiteral("Name"), QString(), QStringLiteral("name"), 200 });
    for (const QVariantMap &entry : entries) {
        const QString title = entry.value(QStringLiteral("Title")).toString();
        // A "JUNK" entry is dropped before its identifier is even read.
        if (title == QLatin1String("JUNK"))
            continue;
        TableColumn column;
        column.identifier = entry.value(QStringLiteral("Identifier")).toString();
        if (column.identifier.isEmpty())
            continue;
        column.title = title;
        column.cellType = entry.value(QStringLiteral("CellType")).toString();
        column.keyPath = entry.value(QStringLiteral("KeyPath")).toString();
        const QVariant transformer = entry.value(QStringLiteral("ValueTransformer"));
        // A missing or non-text ValueTransformer removes any earlier mapping for the identifier;
        // an empty text leaves an existing mapping untouched.
        if (transformer.typeId() != QMetaType::QString)
            transformerNames.remove(column.identifier);
        else if (!transformer.toString().isEmpty())
            transformerNames.insert(column.identifier, transformer.toString());
        if (column.identifier == kStepNumber) {
            column.width = 50;
            // Index 1 puts the column right after the icon; a second step-number entry would land
            // ahead of the first.
            columns.insert(1, column);
        } else {
            columns.append(column);
        }
    }
    return columns;
}

TableItemModel::TableItemModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void TableItemModel::setColumns(const QList<TableColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// Linear search that returns the first matching column, or -1.
int TableItemModel::columnOf(const QString &identifier) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns.at(column).identifier == identifier)
            return column;
    }
    return -1;
}

void TableItemModel::setRows(const BrowserItemList &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

BrowserItemPtr TableItemModel::itemAt(int row) const
{
    // Out of range gives a null pointer rather than failing.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : BrowserItemPtr();
}

// A flat table: a valid parent has no children.
int TableItemModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TableItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TableItemModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    // Asks for the display role, so a cell that only has an image gives an empty text.
    return cellValue(*m_rows.at(row), m_columns.at(column), Qt::DisplayRole).toString();
}

QVariant TableItemModel::cellValue(const BrowserItem &item, const TableColumn &column, int role) const
{
    if (column.identifier == kUniversalName)
        return role == Qt::DisplayRole ? QVariant(stripLineBreaks(item.name)) : QVariant();
    if (column.identifier == kUniversalIcon)
        return role == Qt::DecorationRole ? QVariant(kindIcon(item.code)) : QVariant();

    const auto valueIt = item.detailData.constFind(column.identifier);
    // A missing key becomes an invalid QVariant, which every transformer turns into nothing.
    const QVariant value = valueIt == item.detailData.constEnd() ? QVariant() : QVariant(*valueIt);
    const auto nameIt = m_transformerNames.constFind(column.identifier);
    if (nameIt != m_transformerNames.constEnd()) {
        const auto transformer = ValueTransformerRegistry::shared().valueTransformer(*nameIt);
        // A mapped name with no registered transformer leaves the cell empty instead of falling
        // back to the raw value.
        if (!transformer)
            return {};
        const TransformedValue transformed = transformer->transformedValue(value);
        if (transformed.kind == TransformedValue::Kind::Image)
            return role == Qt::DecorationRole ? QVariant(namedImage(transformed.value)) : QVariant();
        if (transformed.kind == TransformedValue::Kind::Text)
            return role == Qt::DisplayRole ? QVariant(formatNumberCell(transformed.value, column.cellType))
                                           : QVariant();
        return {};
    }
    // Without a transformer only the display role gets a value, and a missing key gives an empty
    // cell.
    if (role != Qt::DisplayRole || !value.isValid())
        return {};
    return formatNumberCell(value.toString(), column.cellType);
}

QVariant TableItemModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and those outside the current row and column counts before rows or
    // columns are read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const BrowserItemPtr &item = m_rows.at(index.row());
    const TableColumn &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::DecorationRole:
        return cellValue(*item, column, role);
    case Qt::ToolTipRole: {
        if (column.identifier == kUniversalName)
            return browserItemTooltipText(*item);
        // Other columns repeat their display text as the tooltip; image-only cells get none.
        return cellValue(*item, column, Qt::DisplayRole);
    }
    case Qt::TextAlignmentRole:
        if (isNumberCellType(column.cellType))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column.cellType == QLatin1String("image"))
            return QVariant(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

QVariant TableItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers within the column count have content.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const TableColumn &column = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    case Qt::InitialSortOrderRole:
        // Header clicks sort descending first.
        return int(Qt::DescendingOrder);
    case Qt::TextAlignmentRole:
        if (isNumberCellType(column.cellType))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column.cellType == QLatin1String("image"))
            return QVariant(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

} // namespace vantrel
