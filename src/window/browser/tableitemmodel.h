#pragma once

#include "model/browseritem.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace vantrel {

// One column of the DDR window's table.
struct TableColumn {
    QString identifier;
    QString title;
    QString cellType;
    QString keyPath;
    int width = 100;
};

inline const QString kUniversalName = QStringLiteral("UNIVERSAL_NAME");
inline const QString kUniversalIcon = QStringLiteral("UNIVERSAL_ICON");

// The table's columns: the icon and name columns of the window layout, then
// one per entry of the column list that is not titled "JUNK", with
// "STEP_StepNumber" moved to the second place at width 50. Also fills the
// identifier-to-transformer map by the list's "ValueTransformer" entries.
// Entries without an identifier are skipped.
QList<TableColumn> buildTableColumns(const QList<QVariantMap> &entries, QHash<QString, QString> &transformerNames);

// The rows of the table over the window's shown list. Columns are fixed for
// the window's life; only their visibility (the view's business) changes.
class TableItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableItemModel(QObject *parent = nullptr);

    void setColumns(const QList<TableColumn> &columns);
    const QList<TableColumn> &columns() const { return m_columns; }
    int columnOf(const QString &identifier) const;

    void setTransformerNames(const QHash<QString, QString> &names) { m_transformerNames = names; }
    const QHash<QString, QString> &transformerNames() const { return m_transformerNames; }

    void setRows(const BrowserItemList &rows);
    const BrowserItemList &rows() const { return m_rows; }
    BrowserItemPtr itemAt(int row) const;

    // The text of a cell as the table shows it (transformers and number
    // formats applied); empty for image cells.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant cellValue(const BrowserItem &item, const TableColumn &column, int role) const;

    QList<TableColumn> m_columns;
    QHash<QString, QString> m_transformerNames;
    BrowserItemList m_rows;
};

// Formats a number text for a cell type ("numberNoComma", "number0",
// "number1", "number2", "number6"); other types and texts that are not
// numbers come back unchanged.
QString formatNumberCell(const QString &text, const QString &cellType);
bool isNumberCellType(const QString &cellType);

} // namespace vantrel
