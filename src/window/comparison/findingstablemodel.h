#pragma once

#include "diff/progressive/brokennodematch.h"
#include "diff/progressive/progressivecomparison.h"

#include <QtCore/QAbstractTableModel>

namespace vantrel {

// The findings of a progressive run as table rows, in arrival order, one
// column per finding text; the window's proxy arranges them.
class FindingsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The roles a cell answers (roleNames() lists them): its text for display
    // and, for cells too narrow to show it, the same whole text as tooltip.
    enum Roles { TextRole = Qt::DisplayRole, ToolTipRole = Qt::ToolTipRole };

    explicit FindingsTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<FindingColumn> &columns() const { return m_columns; }
    const BrokenNodeMatchList &findings() const { return m_findings; }
    BrokenNodeMatchPtr findingAt(int row) const { return m_findings.value(row); }

    void append(const BrokenNodeMatchList &findings);
    void clear();

private:
    QList<FindingColumn> m_columns;
    BrokenNodeMatchList m_findings;
};

} // namespace vantrel
