#pragma once

#include "diff/organizationdiff.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QColor>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyledItemDelegate>

#include <optional>

class QLabel;
class QTableView;

namespace vantrel {

// The rows of the side-by-side view.
class DiffDisplayItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columns {
        LineColumn,
        OriginalColumn,
        OriginalNewLineColumn,
        ModifiedOldLineColumn,
        ModifiedColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<DiffDisplayItem> &rows);
    const QList<DiffDisplayItem> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<DiffDisplayItem> m_rows;
};

// The fill of one side's name cell: by the side's change, none for None.
std::optional<QColor> diffDisplayChangeColor(ChangeType change);

// A name cell of one side: its content moved right by 18 points per folder
// level of that side, the whole cell painted in the colour of the side's
// change.
class DiffDisplayIndentingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Side { Original, Modified };

    DiffDisplayIndentingDelegate(Side side, DiffDisplayItemModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The indent, in points, of the side of a row.
    int indentOf(const DiffDisplayItem &row) const;
    std::optional<QColor> colorOf(const DiffDisplayItem &row) const;

private:
    Side m_side;
    DiffDisplayItemModel *m_model;
};

// The side-by-side window of a script organization comparison: the original
// file's scripts and folders on the left, the modified file's on the right,
// one row per line of the alignment. It opens empty and shows the rows when
// they arrive.
class DiffDisplayDocument : public QMainWindow
{
    Q_OBJECT
public:
    explicit DiffDisplayDocument(QWidget *parent = nullptr);

    void setOrganizationDiff(OrganizationDiff result);
    void setDiffDisplayArray(const QList<DiffDisplayItem> &rows);
    const QList<DiffDisplayItem> &diffDisplayArray() const { return m_model->rows(); }
    const QList<DiffDisplayDatum> &originalData() const { return m_result.originalData; }
    const QList<DiffDisplayDatum> &modifiedData() const { return m_result.modifiedData; }
    bool hasRows() const { return m_hasRows; }

    QTableView *tableView() const { return m_table; }
    DiffDisplayItemModel *model() const { return m_model; }
    DiffDisplayIndentingDelegate *delegate(DiffDisplayIndentingDelegate::Side side) const;

Q_SIGNALS:
    void rowsArrived();

private:
    OrganizationDiff m_result;
    bool m_hasRows = false;
    DiffDisplayItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_summary = nullptr;
    DiffDisplayIndentingDelegate *m_originalDelegate = nullptr;
    DiffDisplayIndentingDelegate *m_modifiedDelegate = nullptr;
};

} // namespace vantrel
