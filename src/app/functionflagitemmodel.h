#pragma once

#include <QtCore/QAbstractTableModel>

namespace vantrel {

class StoredPreferences;

// The function-flag list of the Preferences window as a table: the function
// name and its flag, both editable. Edits go straight into the list being
// edited; Save writes it to the store.
class FunctionFlagItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columns { FunctionColumn, FlagColumn, ColumnCount };

    explicit FunctionFlagItemModel(StoredPreferences &preferences, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static QString keyOf(int column);

    StoredPreferences &m_preferences;
};

} // namespace vantrel
