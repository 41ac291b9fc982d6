#pragma once

#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QColumnView>

namespace vantrel {

// The column browser. It takes keyboard focus like any other view.
//
// Each column highlights exactly one row: its row of the current path, set
// by the window. The columns of a column view keep selection models of their
// own, which the view hands around and fills as clicks and keys arrive;
// whatever they were told meanwhile, each column is brought back to the path
// whenever its selection or its selection model changes.
class QelBrowser : public QColumnView
{
    Q_OBJECT
public:
    explicit QelBrowser(QWidget *parent = nullptr);
    ~QelBrowser() override;

    // The current path, one index per column from the left.
    void setHighlightedPath(const QList<QModelIndex> &path);
    // Brings every column's selection to its row of the path.
    void applyHighlightedPath();
    // The columns shown, from the left.
    QList<QAbstractItemView *> columns() const;

protected:
    // Every row is 18 points high, so a column of thousands of items is laid
    // out without measuring each one.
    QAbstractItemView *createColumn(const QModelIndex &rootIndex) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // After going back up, the columns that are left would end short of the
    // right edge with the first ones scrolled out of sight; this scrolls back
    // by the gap.
    void keepColumnsInView();

    QList<QPersistentModelIndex> m_path;
    bool m_applying = false;
    QAbstractItemDelegate *m_columnDelegate = nullptr;
};

} // namespace vantrel
