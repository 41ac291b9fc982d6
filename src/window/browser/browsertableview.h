#pragma once

#include <QtWidgets/QTableView>

namespace vantrel {

// The DDR window's table. Return, keypad Enter and Right Arrow drill into the
// selected row; Delete, Backspace and Left Arrow go back. A right-click on a
// row outside the selection selects that row alone first; inside the
// selection it keeps the selection; below the last row no menu opens.
// Type-select matches the name column only.
class BrowserTableView : public QTableView
{
    Q_OBJECT
public:
    explicit BrowserTableView(QWidget *parent = nullptr);

    // The row under the last context click, -1 when none.
    int clickedRow() const { return m_clickedRow; }
    void setClickedRow(int row) { m_clickedRow = row; }
    // The column type-select searches.
    void setNameColumn(int column) { m_nameColumn = column; }
    void keyboardSearch(const QString &search) override;

Q_SIGNALS:
    void enterPressed();
    void backPressed();
    // After the selection was adjusted; `row` is the clicked row.
    void contextMenuRequestedAtRow(int row, const QPoint &globalPosition);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_clickedRow = -1;
    int m_nameColumn = -1;
};

} // namespace vantrel
