/*
 * Shows the preference store's function-flag list as a two-column table. Every cell is read
 * straight from the store, and edits are written back through it. A change of the whole list
 * resets the model, while a change to one entry redraws only that row, so views keep up with edits
 * made anywhere.
 */
#include "app/functionflagitemmodel.h"

#include "platform/storedpreferences.h"
#include "platform/preferencekeys.h"

namespace vantrel {

FunctionFlagItemModel::FunctionFlagItemModel(StoredPreferences &preferences, QObject *parent)
    : QAbstractTableModel(parent)
    , m_preferences(preferences)
{
    connect(&preferences, &StoredPreferences::changed, this, [this](const QString &property) {
        if (property == StoredPreferenceName::FunctionsToFlag) {
            beginResetModel();
            endResetModel();
        }
    });
    connect(&preferences, &StoredPreferences::functionEntryChanged, this, [this](int row) {
        // This covers both columns of the row, from 0 to ColumnCount - 1, that is 0 and 1.
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
}

QString FunctionFlagItemModel::keyOf(int column)
{
    // Every column other than FunctionColumn maps to the flag key.
    return column == FunctionColumn ? FunctionFlagKey::Function : FunctionFlagKey::Flag;
}

int FunctionFlagItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_preferences.functionsToFlag().size());
}

int FunctionFlagItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FunctionFlagItemModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Each entry is looked up by the column's key, and a missing key reads as empty text.
    return m_preferences.functionsToFlag().at(index.row()).value(keyOf(index.column())).toString();
}

bool FunctionFlagItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // This returns true whatever the store does with the value.
    m_preferences.setFunctionEntryValue(index.row(), keyOf(index.column()), value.toString());
    return true;
}

Qt::ItemFlags FunctionFlagItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant FunctionFlagItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Any section other than FunctionColumn is labelled Flag.
    return section == FunctionColumn ? QStringLiteral("Function") : QStringLiteral("Flag");
}

} // namespace vantrel
