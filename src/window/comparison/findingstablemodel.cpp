/*
 * Keeps the findings of a progressive run in a list and serves them as table rows. Its columns
 * come from defaultFindingColumns, fixed at construction. Each cell asks its finding for the value
 * under its column's key. Rows are only appended at the end or cleared all at once.
 */
#include "window/comparison/findingstablemodel.h"

namespace vantrel {

FindingsTableModel::FindingsTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(defaultFindingColumns())
{ }

int FindingsTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_findings.size());
}

int FindingsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FindingsTableModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range indexes give an empty value.
    if (!index.isValid() || index.row() >= m_findings.size() || index.column() >= m_columns.size())
        return {};
    // Display and tooltip answer with the same value.
    if (role != TextRole && role != ToolTipRole)
        return {};
    return m_findings.at(index.row())->valueForKey(m_columns.at(index.column()).key);
}

QVariant FindingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QHash<int, QByteArray> FindingsTableModel::roleNames() const
{
    return { { TextRole, QByteArrayLiteral("display") }, { ToolTipRole, QByteArrayLiteral("toolTip") } };
}

void FindingsTableModel::append(const BrokenNodeMatchList &findings)
{
    if (findings.isEmpty())
        return;
    // Example: with 5 rows and 3 new findings, rows 5 to 7 are announced. An empty list returns
    // earlier, since the last row would fall below the first.
    beginInsertRows({}, int(m_findings.size()), int(m_findings.size() + findings.size() - 1));
    m_findings += findings;
    endInsertRows();
}

void FindingsTableModel::clear()
{
    beginResetModel();
    m_findings.clear();
    endResetModel();
}

} // namespace vantrel
