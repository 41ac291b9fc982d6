#pragma once

#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QColumnView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QWidget>

#include <functional>

class QHBoxLayout;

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

// The DDR window's table. Return, keypad Enter and Right Arrow drill into the
// selected row; Delete, Backspace and Left Arrow go back. A right-click on a
// row outside the selection selects that row alone first; inside the
// selection it keeps the selection; below the last row no menu opens.
// Type-select matches the name column only.
class MyTableView : public QTableView
{
    Q_OBJECT
public:
    explicit MyTableView(QWidget *parent = nullptr);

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

// Numbers drawn 10 points clear of the cell's right edge; an empty cell
// draws nothing.
class QelNumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QRect titleRectForBounds(const QRect &bounds, bool empty);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A web page whose navigations are decided by the window. New windows are
// never opened.
class DocumentWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // Returns true to let the view load the address.
    using Policy = std::function<bool(const QUrl &url, bool linkClicked)>;
    DocumentWebPage(Policy policy, QObject *parent = nullptr);

Q_SIGNALS:
    // A script of the page stopped on an error nobody caught.
    void scriptFailed(const QString &message, int line);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;

private:
    Policy m_policy;
};

// A web view that keeps the HTML it shows and loads it again on refresh and
// after a resize has ended. Pages too large to hand over as text go through
// the program's page scheme.
class QelWebViewWithResize : public QWebEngineView
{
    Q_OBJECT
public:
    explicit QelWebViewWithResize(QWidget *parent = nullptr);

    QString htmlContent() const { return m_htmlContent; }
    void setHtmlContent(const QString &html) { m_htmlContent = html; }
    bool refreshOnResizeFlag() const { return m_refreshOnResizeFlag; }
    void setRefreshOnResizeFlag(bool on) { m_refreshOnResizeFlag = on; }

    // Loads htmlContent as it is when the queued load runs.
    void refresh();
    // Loads the text now (queued), without keeping it as htmlContent.
    void loadHTML(const QString &html);
    // How many queued loads have run; tests wait on it.
    int loadsDone() const { return m_loadsDone; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidEndLiveResize();
    void loadNow(const QString &html);

    QString m_htmlContent = QStringLiteral("<html></html>");
    bool m_refreshOnResizeFlag = true;
    QTimer m_resizeEnd;
    int m_loadsDone = 0;
};

// Shows the browser path as one button per level; clicking a level selects
// it again.
class PathControl : public QWidget
{
    Q_OBJECT
public:
    explicit PathControl(QWidget *parent = nullptr);
    // The path text: "/" before each level's name, "/" inside a name written
    // as "%2F".
    void setPath(const QString &path);
    QString path() const { return m_path; }

Q_SIGNALS:
    void levelClicked(int level);

private:
    QHBoxLayout *m_layout = nullptr;
    QString m_path;
};

// The outline. An expansion asked for with the Option (Alt) key held is
// refused.
class QelOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit QelOutlineView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Which copy items the table's context menu shows for the selected kinds.
struct TableMenuVisibility {
    bool copyForFileMaker = true;
    bool copyXMLText = true;
    bool drillDown = false;
};
TableMenuVisibility tableMenuVisibility(const QList<XMLQueryType> &selectedKinds);

// Registers the page scheme with the web engine; call before the first web
// view is made.
void registerDocumentPageScheme();

} // namespace vantrel
