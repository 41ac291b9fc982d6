// The DDR window on the bundled sample: drilling down, sort and width
// memory, filters, Refresh, navigation and the outline.
#include "common/eventloop.h"
#include "common/loadedddr.h"
#include "common/enginegate.h"
#include "common/testpaths.h"
#include "loading/importprocess.h"
#include "platform/pasteboard.h"
#include "platform/preferencestore.h"
#include "pullwait.h"
#include "window/browser/browseritemmodel.h"
#include "window/browser/browsertableview.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/browser/listpull.h"
#include "window/browser/outlineview.h"
#include "window/browser/pathcontrol.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/documentwebview.h"
#include "window/common/elidingheaderstyle.h"
#include "window/common/pagescheme.h"

#include <gtest/gtest.h>

#include <atomic>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '[' << texts.join(u" | "_s).toStdString() << ']';
}

namespace vantrel {
namespace {

// Test discovery runs the binary without the test environment; the window
// tests never need a display.
const bool kHeadless = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    registerDocumentPageScheme();
    return true;
}();

// Runs the event loop until `done` holds; the cap only guards against a hang
// (web pages on a busy machine take their time).
bool waitUntil(const std::function<bool()> &done, int capMs = 300000) { return test::waitUntil(done, capMs); }

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferenceStore::shared().clearAll();
        // The stored defaults of a first launch: lists sorted by name.
        for (const QString &key : { u"NavSortAlmostEverything"_s, u"NavSortScripts"_s, u"NavSortLayouts"_s })
            PreferenceStore::shared().setBool(key, true);
        document = new Document;
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        document->setFlagSuppressLoadRequest(true);
        document->show();
    }

    void TearDown() override { delete document.data(); }

    void load(const QString &path = test::sampleSummaryPath())
    {
        importAndWait([&] { document->readFromPath(path); });
    }

    // Runs the action that starts an import and waits for its completion.
    void importAndWait(const std::function<void()> &start)
    {
        QSignalSpy done(document.data(), &Document::importDone);
        start();
        ASSERT_TRUE(test::waitForSignal(done));
        settle();
    }

    // Selects one item per level by its name, from column 0.
    void drill(const QStringList &path)
    {
        BrowserItemList list = document->state().browserContent;
        for (int level = 0; level < path.size(); ++level) {
            int row = -1;
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i)->name == path.at(level)) {
                    row = i;
                    break;
                }
            }
            ASSERT_GE(row, 0) << "no " << path.at(level).toStdString() << " at level " << level;
            document->selectBrowserRow(row, level);
            settle();
            ASSERT_EQ(document->state().lastSelectedRealObject->name, path.at(level));
            list = document->state().lastSelectedRealObject->children;
        }
    }

    QStringList rowNames() const
    {
        QStringList names;
        for (const BrowserItemPtr &item : document->state().tableViewContentArray)
            names.append(item->name);
        return names;
    }

    QStringList rowValues(const QString &key) const
    {
        QStringList values;
        for (const BrowserItemPtr &item : document->state().tableViewContentArray)
            values.append(item->detailData.value(key));
        return values;
    }

    int rowNamed(const QString &name) const { return int(rowNames().indexOf(name)); }

    // The row of `name` among the children of the item the path chose at
    // `level`, the row to choose at level + 1.
    int rowIn(int level, const QString &name) const
    {
        BrowserItemList list = document->state().browserContent;
        const QList<int> path = document->firstBrowserSelectionIndexPath();
        for (int i = 0; i <= level && i < path.size(); ++i)
            list = list.at(path.at(i))->children;
        for (int row = 0; row < list.size(); ++row) {
            if (list.at(row)->name == name)
                return row;
        }
        return -1;
    }

    // Waits until everything the window shows has come back from its workers.
    void settle() { ASSERT_TRUE(test::pullsSettled(*document)); }

    QPointer<Document> document;
};

// The column view slides to a new column and only then shows it and hands
// its selection models around.
void settleBrowser()
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The row of a browser column with this name (the last one of that name).
QModelIndex browserRowNamed(const QAbstractItemView *column, const QString &name)
{
    QModelIndex found;
    for (int row = 0; row < column->model()->rowCount(column->rootIndex()); ++row) {
        const QModelIndex candidate = column->model()->index(row, 0, column->rootIndex());
        if (candidate.data().toString() == name)
            found = candidate;
    }
    return found;
}

// Clicks a row of a browser column by its name, as a user does: a press and
// a release on it; then lets the browser finish moving its columns.
void clickBrowserRow(QelBrowser *browser, int column, const QString &name)
{
    // A new column is shown once the view has slid to it.
    ASSERT_TRUE(waitUntil([&] { return browser->columns().size() > column; }, test::kSignalCapMs));
    const QList<QAbstractItemView *> columns = browser->columns();
    ASSERT_LT(column, columns.size());
    QAbstractItemView *view = columns.at(column);
    const QModelIndex index = browserRowNamed(view, name);
    ASSERT_TRUE(index.isValid()) << "no " << name.toStdString() << " in column " << column;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    if (auto *document = qobject_cast<Document *>(browser->window())) {
        ASSERT_TRUE(test::pullsSettled(*document));
    }
    settleBrowser();
}

// The rows each browser column draws selected, by name. A column's selection
// model may also hold rows of other columns; those are not drawn in it.
QList<QStringList> highlightedBrowserRows(QelBrowser *browser)
{
    QList<QStringList> rows;
    for (QAbstractItemView *column : browser->columns()) {
        QStringList names;
        for (const QModelIndex &index : column->selectionModel()->selectedIndexes()) {
            if (index.parent() == column->rootIndex())
                names.append(index.data().toString());
        }
        rows.append(names);
    }
    return rows;
}

// The column view moves its columns and selection models around for a while
// after a choice; the highlight must come right once it has done so.
void expectHighlighted(QelBrowser *browser, const QList<QStringList> &expected)
{
    EXPECT_TRUE(waitUntil([&] { return highlightedBrowserRows(browser) == expected; }, test::kSignalCapMs));
    EXPECT_EQ(highlightedBrowserRows(browser), expected);
}

// A folder of scripts.
const QStringList kOrdersScripts { u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Scripts and Groups"_s,
    u"Orders"_s };

TEST_F(WindowTest, LoadSelectsTheRootAndShowsItsPage)
{
    load();
    EXPECT_EQ(document->state().browserContent.size(), 1);
    EXPECT_EQ(document->state().browserContent.first()->name, u"Results"_s);
    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), QList<int> { 0 });
    EXPECT_EQ(rowNames(), (QStringList { u"Single Files"_s, u"All Files"_s }));
    EXPECT_FALSE(document->detailPageHTML().isEmpty());
    EXPECT_EQ(document->browserPath(), u"/Results"_s);
    EXPECT_TRUE(document->windowTitle().endsWith(u"Sample/Summary.xml  (Results - 2 elements)"_s))
        << document->windowTitle().toStdString();
    // The outline's first row is open.
    EXPECT_TRUE(document->outlineView()->isExpanded(document->outlineView()->model()->index(0, 0)));
}

TEST_F(WindowTest, DrillingIntoAScriptShowsItsStepsInOrder)
{
    load();
    drill(kOrdersScripts);
    const BrowserItemPtr scripts = document->state().lastSelectedRealObject;
    ASSERT_GT(scripts->children.size(), 3);
    // Numbered in DDR order before the sort by name.
    QStringList ordinals = rowValues(u"COMMON_ImportOrdinal"_s);
    EXPECT_FALSE(ordinals.contains(QString()));
    QStringList sorted = rowNames();
    QStringList expected = sorted;
    std::stable_sort(expected.begin(), expected.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(
        document->table().rememberedSort(XMLQueryType::scriptGroup), (SortDescriptorList { { u"name"_s, true } }));
    EXPECT_TRUE(document->table().visibleColumnIdentifiers().contains(u"SCRIPT_StepCount"_s));
    EXPECT_FALSE(document->table().visibleColumnIdentifiers().contains(u"TABLE_RecordCount"_s));

    drill(kOrdersScripts + QStringList { u"Recalculate Order"_s, u"Steps"_s });
    const QStringList stepNumbers = rowValues(u"STEP_StepNumber"_s);
    ASSERT_GT(stepNumbers.size(), 1);
    for (int i = 0; i < stepNumbers.size(); ++i)
        EXPECT_EQ(stepNumbers.at(i), QString::number(i + 1));
    EXPECT_EQ(document->table().visibleColumnIdentifiers().at(1), u"STEP_StepNumber"_s);
    EXPECT_EQ(document->browserPath(),
        u"/Results/Single Files/Orders.fmp12/Scripts and Groups/Orders/Recalculate Order/Steps"_s);
    EXPECT_EQ(document->table().totalCountText(), QString::number(stepNumbers.size()) + u" Items"_s);

    // A step's page replaces the script's when the row is selected.
    document->selectTableRows({ 0 });
    settle();
    EXPECT_EQ(document->table().selectedCountText(), u"1 Selected"_s);
    EXPECT_TRUE(document->detailPageHTML().contains(u"<span class=\"normal\"><br><br><br></span>"_s));

    // The outline follows the browser.
    const auto *outlineModel = static_cast<BrowserItemModel *>(document->outlineView()->model());
    EXPECT_EQ(outlineModel->pathForIndex(document->outlineView()->currentIndex()),
        document->firstBrowserSelectionIndexPath());
}

// Each column highlights exactly its row of the current path, whatever the
// order of the clicks; greyed rows never take the highlight.
TEST_F(WindowTest, EachBrowserColumnHighlightsOnlyItsRowOfThePath)
{
    load();
    QelBrowser *browser = document->browserView();
    settleBrowser();
    using Rows = QList<QStringList>;
    clickBrowserRow(browser, 1, u"Single Files"_s);
    clickBrowserRow(browser, 2, u"Customers.fmp12"_s);
    clickBrowserRow(browser, 3, u"Tables"_s);
    clickBrowserRow(browser, 4, u"Customers"_s);
    clickBrowserRow(browser, 3, u"Layouts and Folders"_s);
    EXPECT_EQ(document->browserPath(), u"/Results/Single Files/Customers.fmp12/Layouts and Folders"_s);
    expectHighlighted(browser,
        (Rows { { u"Results"_s }, { u"Single Files"_s }, { u"Customers.fmp12"_s }, { u"Layouts and Folders"_s }, {} }));

    // A separator cannot be chosen and is drawn greyed, not in the selection
    // colour.
    clickBrowserRow(browser, 3, u"___Slower Queries___"_s);
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Layouts and Folders"_s);
    {
        QAbstractItemView *column = browser->columns().at(3);
        const QModelIndex separator = browserRowNamed(column, u"___Slower Queries___"_s);
        column->scrollTo(separator);
        const QRect rect = column->visualRect(separator);
        const QImage drawn = column->viewport()->grab(rect).toImage();
        const QColor highlight = column->palette().color(QPalette::Active, QPalette::Highlight);
        EXPECT_NE(drawn.pixelColor(drawn.width() - 8, drawn.height() / 2), highlight);
        EXPECT_NE(drawn.pixelColor(2, drawn.height() / 2), highlight);
    }
    expectHighlighted(browser,
        (Rows { { u"Results"_s }, { u"Single Files"_s }, { u"Customers.fmp12"_s }, { u"Layouts and Folders"_s }, {} }));

    // Across to the other branch and back again.
    clickBrowserRow(browser, 1, u"All Files"_s);
    clickBrowserRow(browser, 2, u"Tables"_s);
    clickBrowserRow(browser, 2, u"Scripts (flat)"_s);
    expectHighlighted(browser, (Rows { { u"Results"_s }, { u"All Files"_s }, { u"Scripts (flat)"_s }, {} }));
    clickBrowserRow(browser, 1, u"Single Files"_s);
    clickBrowserRow(browser, 2, u"Orders.fmp12"_s);
    clickBrowserRow(browser, 3, u"Scripts and Groups"_s);
    clickBrowserRow(browser, 2, u"Customers.fmp12"_s);
    expectHighlighted(browser, (Rows { { u"Results"_s }, { u"Single Files"_s }, { u"Customers.fmp12"_s }, {} }));

    // Choices made by the window, not by a click, are highlighted the same way.
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    settleBrowser();
    expectHighlighted(
        browser, (Rows { { u"Results"_s }, { u"Single Files"_s }, { u"Orders.fmp12"_s }, { u"Tables"_s }, {} }));
}

// A column that has a deeper selection, scrolled by the wheel so its
// selected row is out of sight, takes a click on another row, and the column
// stays where it was scrolled to: the row under the pointer is the one
// chosen. Once with the clicked row at the top of the column, once with the
// column wheeled to its end and the topmost row in sight clicked.
struct ScrolledClick {
    const char *name;
    QString deeper;
    // Empty: the topmost row in sight that can be chosen.
    QString clicked;
    bool toTheEnd;
};

void PrintTo(const ScrolledClick &click, std::ostream *out) { *out << click.name; }

class ScrolledColumnTest : public WindowTest, public ::testing::WithParamInterface<ScrolledClick>
{
};

TEST_P(ScrolledColumnTest, AClickNeverMovesTheColumnItWasMadeIn)
{
    const ScrolledClick &click = GetParam();
    document->resize(900, click.toTheEnd ? 400 : 200);
    load();
    QelBrowser *browser = document->browserView();
    settleBrowser();
    clickBrowserRow(browser, 1, u"Single Files"_s);
    clickBrowserRow(browser, 2, u"Customers.fmp12"_s);
    clickBrowserRow(browser, 3, click.deeper);
    ASSERT_TRUE(waitUntil([&] { return browser->columns().size() > 4; }, 5000));
    QAbstractItemView *deeper = browser->columns().at(4);
    clickBrowserRow(browser, 4, deeper->model()->index(0, 0, deeper->rootIndex()).data().toString());
    ASSERT_EQ(document->firstBrowserSelectionIndexPath().size(), 5);

    QAbstractItemView *column = browser->columns().at(3);
    // The wheel brings the row into sight and the selected row out of it.
    const QModelIndex selected
        = column->model()->index(document->firstBrowserSelectionIndexPath().at(3), 0, column->rootIndex());
    column->scrollTo(selected);
    QCoreApplication::processEvents();
    QModelIndex target = browserRowNamed(column, click.clicked);
    if (click.toTheEnd)
        column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    else
        column->scrollTo(target, QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    for (int row = 0; click.clicked.isEmpty() && row < column->model()->rowCount(column->rootIndex()); ++row) {
        target = column->model()->index(row, 0, column->rootIndex());
        if ((target.flags() & Qt::ItemIsEnabled) && column->viewport()->rect().contains(column->visualRect(target)))
            break;
    }
    ASSERT_TRUE(target.isValid());
    const QString clicked = target.data().toString();
    const int scrolled = column->verticalScrollBar()->value();
    ASSERT_FALSE(column->viewport()->rect().intersects(column->visualRect(selected)))
        << "the selected row must be out of sight for the fault to show";
    const QPoint at = column->visualRect(target).center();
    ASSERT_TRUE(column->viewport()->rect().contains(at)) << "the row must be in sight";
    const QPoint global = column->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(column->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(column->viewport(), &release);
    settle();
    settleBrowser();

    EXPECT_EQ(document->browserPath(), u"/Results/Single Files/Customers.fmp12/"_s + clicked);
    EXPECT_EQ(column->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(column->indexAt(at), target);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrolledColumnTest,
    ::testing::Values(ScrolledClick { "RowAtTheTop", u"Layout Objects (flat)(Slow)"_s, u"Tables"_s, false },
        ScrolledClick { "TopRowAtTheEnd", u"Scripts (flat)"_s, QString(), true }),
    [](const ::testing::TestParamInfo<ScrolledClick> &info) { return std::string(info.param.name); });

// Going back up closes columns on the right; the columns that stay fill the
// view again rather than leaving the first ones scrolled out of sight.
TEST_F(WindowTest, GoingBackUpScrollsTheColumnsBackIntoSight)
{
    document->resize(1000, 600);
    load();
    QelBrowser *browser = document->browserView();
    settleBrowser();
    clickBrowserRow(browser, 1, u"Single Files"_s);
    clickBrowserRow(browser, 2, u"Customers.fmp12"_s);
    clickBrowserRow(browser, 3, u"Tables"_s);
    clickBrowserRow(browser, 4, u"Customers"_s);
    clickBrowserRow(browser, 5, u"Fields"_s);
    ASSERT_GT(browser->horizontalScrollBar()->value(), 0) << "the view must have slid for the fault to show";

    // Another row of the first column wholly in sight.
    const QList<QAbstractItemView *> shown = browser->columns();
    const auto first = std::find_if(shown.cbegin(), shown.cend(), [](QAbstractItemView *c) { return c->x() >= 0; });
    ASSERT_NE(first, shown.cend());
    const int level = int(first - shown.cbegin());
    ASSERT_GE(level, 1);
    const QList<int> before = document->firstBrowserSelectionIndexPath();
    QAbstractItemView *column = *first;
    const int other = before.at(level) == 0 ? 1 : 0;
    clickBrowserRow(browser, level, column->model()->index(other, 0, column->rootIndex()).data().toString());
    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), before.mid(0, level) + QList<int> { other });
    int right = 0;
    for (QAbstractItemView *column : browser->columns())
        right = std::max(right, column->geometry().right() + 1);
    EXPECT_TRUE(browser->horizontalScrollBar()->value() == 0 || right >= browser->viewport()->width())
        << "scrolled by " << browser->horizontalScrollBar()->value() << " with the columns ending at " << right
        << " of " << browser->viewport()->width();
}

// Header titles too long for their section end in an ellipsis, so their
// start stays readable, whatever their alignment.
TEST(ElidingHeaderTest, LongTitlesKeepTheirStart)
{
    // Records the titles the style is asked to draw.
    class RecordingStyle : public QProxyStyle
    {
    public:
        void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
            const QWidget *widget) const override
        {
            if (element == CE_HeaderLabel)
                drawn->append(qstyleoption_cast<const QStyleOptionHeader *>(option)->text);
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        QStringList *drawn = nullptr;
    };
    QStringList drawn;
    auto *recording = new RecordingStyle;
    recording->drawn = &drawn;

    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({ u"Base Tables Count"_s, u"Takes Parameter"_s, u"ID"_s });
    model.setHeaderData(0, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    model.setHeaderData(1, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    QTableView table;
    table.setModel(&model);
    QHeaderView *header = table.horizontalHeader();
    auto *style = new ElidingHeaderStyle(recording);
    style->setParent(header);
    header->setStyle(style);
    header->resizeSection(0, 60);
    header->resizeSection(1, 60);
    header->resizeSection(2, 60);
    table.resize(300, 100);
    table.show();
    header->grab();

    ASSERT_GE(drawn.size(), 3);
    const QString ellipsis(QChar(0x2026));
    EXPECT_TRUE(drawn.contains(u"ID"_s)) << "a title that fits is drawn whole";
    bool sawBase = false, sawTakes = false;
    for (const QString &title : std::as_const(drawn)) {
        sawBase = sawBase || (title.startsWith(u"Ba"_s) && title.endsWith(ellipsis));
        sawTakes = sawTakes || (title.startsWith(u"Ta"_s) && title.endsWith(ellipsis));
        EXPECT_NE(title, u"Base Tables Count"_s);
    }
    EXPECT_TRUE(sawBase) << drawn.join(u" | "_s).toStdString();
    EXPECT_TRUE(sawTakes) << drawn.join(u" | "_s).toStdString();
}

// The title counts what the table lists: a file's list of categories holds a
// separator row that is neither listed nor an element.
TEST_F(WindowTest, TheTitleCountsTheRowsTheTableLists)
{
    load();
    for (const QStringList &path : { QStringList { u"Results"_s, u"Single Files"_s },
             QStringList { u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s },
             QStringList { u"Results"_s, u"All Files"_s }, kOrdersScripts }) {
        SCOPED_TRACE(path.join(u"/"_s).toStdString());
        drill(path);
        const qsizetype rows = document->state().tableViewContentArray.size();
        EXPECT_EQ(document->table().totalCountText(), QString::number(rows) + u" Items"_s);
        EXPECT_TRUE(document->windowTitle().endsWith(u" - "_s + QString::number(rows) + u" elements)"_s))
            << document->windowTitle().toStdString() << " against " << rows << " rows";
    }
    drill({ u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s });
    bool separator = false;
    for (const BrowserItemPtr &child : document->state().lastSelectedRealObject->children)
        separator = separator || child->code == XMLQueryType::comment;
    EXPECT_TRUE(separator) << "the list must hold a separator for the fault to show";
}

// The title and the count under the table give one number by one rule: the
// elements the table lists with its filter applied. Separators and
// placeholders are listed, never counted; a results page counts the rows
// its hidden table holds, filtered as well.
TEST_F(WindowTest, TheTitleAndTheCountGiveOneNumber)
{
    load();
    const auto expectCount = [&](qsizetype elements) {
        EXPECT_EQ(document->table().totalCountText(), QString::number(elements) + u" Items"_s);
        const QString counted
            = elements == 1 ? u"1 element)"_s : QString::number(elements) + u" elements)"_s;
        EXPECT_TRUE(document->windowTitle().endsWith(u" - "_s + counted)) << document->windowTitle().toStdString();
    };
    drill(kOrdersScripts + QStringList { u"Recalculate Order"_s, u"Call Chain Diagram"_s });
    ASSERT_TRUE(document->isResultsViewShown());
    const qsizetype graph = document->state().tableViewContentArray.size();
    ASSERT_GT(graph, 0);
    expectCount(graph);
    document->search().setFilterFieldText(u"zzzz"_s);
    settle();
    expectCount(0);
    document->search().setFilterFieldText(QString());
    settle();
    expectCount(graph);

    drill(kOrdersScripts);
    document->search().setFilterFieldText(u"order"_s);
    settle();
    ASSERT_LT(rowNames().size(), document->state().lastSelectedRealObject->children.size());
    expectCount(rowNames().size());

    // An empty list: one "No Found Items" row, no element.
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    const BrowserItemPtr tables = document->state().lastSelectedRealObject;
    tables->children = { noFoundItemsBrowserItem() };
    document->selectBrowserRow(document->firstBrowserSelectionIndexPath().constLast(), 3);
    settle();
    EXPECT_EQ(rowNames(), QStringList { u"No Found Items"_s });
    expectCount(0);
}

// "Export Results Page as HTML…" is offered while a results page is shown,
// not while a list and a detail page are.
TEST_F(WindowTest, TheResultsPageExportFollowsTheShownPage)
{
    load();
    QAction *html = nullptr;
    for (QAction *menu : document->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *item : menu->menu()->actions()) {
            if (item->text() == u"Export Results Page as HTML"_s + QChar(0x2026))
                html = item;
        }
    }
    ASSERT_NE(html, nullptr);
    drill(kOrdersScripts);
    document->selectTableRows({ 0 });
    settle();
    EXPECT_FALSE(document->isResultsViewShown());
    EXPECT_FALSE(html->isEnabled());
    drill(kOrdersScripts + QStringList { u"Recalculate Order"_s, u"Call Chain Diagram"_s });
    ASSERT_TRUE(document->isResultsViewShown());
    EXPECT_TRUE(waitUntil([&] { return html->isEnabled(); }, 10000));
    drill(kOrdersScripts);
    EXPECT_FALSE(html->isEnabled());
}

TEST_F(WindowTest, PullingIsDoneOnceAndPlaceholdersNeverBecomeCurrent)
{
    load();
    drill(kOrdersScripts);
    const BrowserItemPtr scripts = document->state().lastSelectedRealObject;
    const BrowserItemList first = scripts->children;
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    drill(kOrdersScripts);
    EXPECT_EQ(document->state().lastSelectedRealObject, scripts);
    EXPECT_EQ(scripts->children, first);

    // An empty list: "No Found Items" is drawn disabled and never current.
    // A list that came back empty: its "No Found Items" row never becomes
    // current, so the list stays the current item.
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    const BrowserItemPtr tables = document->state().lastSelectedRealObject;
    tables->children = { noFoundItemsBrowserItem() };
    document->selectBrowserRow(int(document->firstBrowserSelectionIndexPath().constLast()), 3);
    settle();
    document->selectBrowserRow(0, 4);
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject, tables);
    EXPECT_TRUE(document->windowTitle().endsWith(u"(Tables - 0 elements)"_s)) << document->windowTitle().toStdString();
}

TEST(BrowserItemModelTest, LeafAndGreyedKindsBelowTheFirstColumn)
{
    using K = XMLQueryType;
    auto root = BrowserItem::create(u"Root"_s, K::file, XmlNode(), {});
    const QList<K> kinds { K::nothingfoundindicator, K::tables_Grey, K::layoutsFlat_Grey, K::file_DAMAGED, K::tables };
    for (const K kind : kinds)
        root->children.append(BrowserItem::create(queryTypeName(kind), kind, XmlNode(), {}));
    // Column 0 keeps the defaults whatever the kind.
    auto greyRoot = BrowserItem::create(u"Grey"_s, K::tables_Grey, XmlNode(), {});
    BrowserItemModel model(BrowserItemModel::Mode::ColumnBrowser);
    model.setRoots({ root, greyRoot });
    const QModelIndex parent = model.index(0, 0);
    const auto flags = [&](int row) { return model.flags(model.index(row, 0, parent)); };
    const auto branch = [&](int row) { return model.hasChildren(model.index(row, 0, parent)); };
    EXPECT_EQ(flags(0), Qt::NoItemFlags);
    EXPECT_EQ(flags(1), Qt::NoItemFlags);
    EXPECT_TRUE(flags(2).testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(branch(2));
    EXPECT_TRUE(flags(3).testFlag(Qt::ItemIsSelectable));
    EXPECT_FALSE(branch(3));
    EXPECT_TRUE(branch(4));
    EXPECT_TRUE(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(model.hasChildren(model.index(1, 0)));

    // The outline shows a triangle until a pull finds nothing; a separator is
    // selectable only once pulled.
    auto separator = BrowserItem::create(u"___"_s, K::comment, XmlNode(), {});
    auto pulledEmpty = BrowserItem::create(u"Empty"_s, K::tables, XmlNode(), {});
    pulledEmpty->detailsPulled = true;
    BrowserItemModel outline(BrowserItemModel::Mode::Outline);
    outline.setRoots({ separator, pulledEmpty });
    EXPECT_TRUE(outline.hasChildren(outline.index(0, 0)));
    EXPECT_FALSE(outline.flags(outline.index(0, 0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_FALSE(outline.hasChildren(outline.index(1, 0)));
    separator->detailsPulled = true;
    EXPECT_TRUE(outline.flags(outline.index(0, 0)).testFlag(Qt::ItemIsSelectable));

    // A new snapshot is announced; the old one is what views saw until then.
    EXPECT_EQ(model.rowCount(parent), kinds.size());
    root->children.removeLast();
    EXPECT_EQ(model.rowCount(parent), kinds.size());
    model.refreshChildrenOf(root.get());
    EXPECT_EQ(model.rowCount(parent), kinds.size() - 1);
}

TEST_F(WindowTest, SortAndNameWidthAreRememberedPerKind)
{
    load();
    const QStringList ordersTables { u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s };
    const QStringList customersTables { u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s, u"Tables"_s };
    drill(customersTables);
    drill(ordersTables);
    EXPECT_EQ(document->table().rememberedSort(XMLQueryType::tables), (SortDescriptorList { { u"name"_s, true } }));
    EXPECT_EQ(document->table().nameColumnWidth(), 200);

    document->table().setTableSortDescriptors({ { u"detailData.TABLE_RecordCount"_s, false } });
    settle();
    EXPECT_EQ(rowNames().first(), u"OrderLines"_s); // 6120 records
    document->table().tableView()->horizontalHeader()->resizeSection(
        document->table().tableModel()->columnOf(kUniversalName), 260); // as a user's drag does
    // The remembered width is the user's, not the one the road sets.
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Layouts (flat)"_s });
    EXPECT_EQ(document->table().nameColumnWidth(), 200);

    // A table list shown before comes back in the user's order.
    drill(customersTables);
    const QStringList counts = rowValues(u"TABLE_RecordCount"_s);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_GE(counts.at(0).toLongLong(), counts.at(1).toLongLong());
    EXPECT_EQ(document->table().nameColumnWidth(), 260);
    // Setting the remembered sort did not write the memory again.
    EXPECT_EQ(document->table().rememberedSort(XMLQueryType::tables),
        (SortDescriptorList { { u"detailData.TABLE_RecordCount"_s, false } }));
}

// A long list is sorted off the main thread; the rows come back in the same
// order a sort in place gives, and the selected rows stay selected.
TEST_F(WindowTest, ALongListSortsAsAShortOneDoes)
{
    load();
    drill({ u"Results"_s, u"All Files"_s, u"Tables"_s });
    BrowserItemList items;
    for (int i = 0; i < 5000; ++i)
        items.append(BrowserItem::create(u"Row %1"_s.arg((i * 7919) % 5000), u"row-%1"_s.arg(i), XMLQueryType::table,
            XmlNode(), {}, BrowserItemList()));
    document->table().setTableContent(items);
    document->selectTableRows({ 17 });
    settle();
    const BrowserItemPtr selected = document->state().selectedDetailBrowserItemArray.value(0);
    ASSERT_TRUE(selected);
    document->table().setTableSortDescriptors({ { u"name"_s, false } });
    settle();
    BrowserItemList expected = items;
    sortBrowserItems(expected, { u"name"_s, false });
    EXPECT_EQ(document->state().tableViewContentArray, expected);
    EXPECT_EQ(rowNames().first(), u"Row 4999"_s);
    ASSERT_EQ(document->state().selectedDetailBrowserItemArray.size(), 1);
    EXPECT_EQ(document->state().selectedDetailBrowserItemArray.first(), selected);
}

TEST_F(WindowTest, FiltersNarrowRowsAndStayWithTheirList)
{
    load();
    drill(kOrdersScripts);
    const int all = int(document->state().tableViewContentArray.size());
    document->search().setFilterFieldText(u"ORDER"_s);
    settle();
    for (const QString &name : rowNames())
        EXPECT_TRUE(name.contains(u"order"_s, Qt::CaseInsensitive)) << name.toStdString();
    const int narrowed = int(rowNames().size());
    EXPECT_GT(narrowed, 0);
    EXPECT_LT(narrowed, all);
    EXPECT_EQ(document->table().totalCountText(), QString::number(narrowed) + u" Items"_s);

    // Hostile text is only ever a text to look for.
    for (const QString &hostile : { u"\" or 1=1 or name contains \""_s, u"Order\\"_s, u"') or ('"_s, u"%1$@"_s }) {
        document->search().setFilterFieldText(hostile);
        settle();
        EXPECT_TRUE(rowNames().isEmpty()) << hostile.toStdString();
    }

    // Filtered rows keep the selection they share with the full list.
    document->search().setFilterFieldText(u"Order"_s);
    settle();
    document->selectTableRows({ 0 });
    settle();
    const QString selected = document->state().selectedDetailBrowserItemArray.first()->name;
    document->search().setFilterFieldText(QString());
    settle();
    EXPECT_EQ(rowNames().size(), all);
    ASSERT_EQ(document->state().selectedDetailBrowserItemArray.size(), 1);
    EXPECT_EQ(document->state().selectedDetailBrowserItemArray.first()->name, selected);

    // Each list keeps its own text and setting.
    document->search().setFilterFieldText(u"Order"_s);
    settle();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    EXPECT_EQ(document->search().filterFieldText(), QString());
    EXPECT_EQ(rowNames().size(), 4);
    document->search().menuSelectedSearch(u"FileMaker Internal ID"_s);
    settle();
    document->search().setFilterFieldText(u"13"_s);
    settle();
    EXPECT_TRUE(rowNames().isEmpty());
    document->search().setFilterFieldText(u"130"_s);
    settle();
    EXPECT_EQ(rowNames(), QStringList { u"OrderLines"_s });
    drill(kOrdersScripts);
    EXPECT_EQ(document->search().filterFieldText(), u"Order"_s);
    EXPECT_EQ(document->search().searchMenuSelection(), u"Name"_s);
    EXPECT_EQ(rowNames().size(), narrowed);
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    EXPECT_EQ(document->search().searchMenuSelection(), u"FileMaker Internal ID"_s);
    EXPECT_EQ(rowNames(), QStringList { u"OrderLines"_s });
}

// Only rows still shown stay selected; the counts and the page follow the
// real selection, also when the filter hides every selected row.
TEST_F(WindowTest, AFilterThatHidesSelectedRowsDeselectsThem)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s, u"Tables"_s });
    const int customers = rowNamed(u"Customers"_s);
    ASSERT_GE(customers, 0);
    document->selectTableRows({ customers });
    settle();
    ASSERT_EQ(document->table().selectedCountText(), u"1 Selected"_s);
    ASSERT_TRUE(document->detailPageHTML().contains(u"Customers"_s));

    document->search().setFilterFieldText(u"addr"_s);
    settle();
    EXPECT_FALSE(rowNames().contains(u"Customers"_s));
    EXPECT_TRUE(document->table().tableView()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(document->state().selectedDetailBrowserItemArray.isEmpty());
    EXPECT_EQ(document->table().selectedCountText(), u"0 Selected"_s);
    EXPECT_EQ(document->detailPageHTML(), u"<html></html>"_s);

    // Two rows selected, one hidden: the other stays, alone on the page.
    document->search().setFilterFieldText(QString());
    settle();
    ASSERT_GE(rowNames().size(), 2);
    const QString kept = rowNames().at(0);
    const QString hidden = rowNames().at(1);
    document->selectTableRows({ 0, 1 });
    settle();
    ASSERT_EQ(document->table().selectedCountText(), u"2 Selected"_s);
    document->search().setFilterFieldText(kept);
    settle();
    ASSERT_TRUE(rowNames().contains(kept));
    ASSERT_FALSE(rowNames().contains(hidden));
    ASSERT_EQ(document->state().selectedDetailBrowserItemArray.size(), 1);
    EXPECT_EQ(document->state().selectedDetailBrowserItemArray.first()->name, kept);
    EXPECT_EQ(document->table().selectedCountText(), u"1 Selected"_s);
    EXPECT_EQ(document->detailPageHTML(),
        document->state().selectedDetailBrowserItemArray.first()->detailText
            + u"<span class=\"normal\"><br><br><br></span>"_s);
}

// A results page that cannot be built or loaded says in one line what failed,
// where it would otherwise be a blank pane that looks like an empty result.
TEST_F(WindowTest, AResultsPageThatCannotBeShownSaysWhatFailed)
{
    load();
    drill(kOrdersScripts + QStringList { u"Recalculate Order"_s, u"Call Chain Diagram"_s });
    ASSERT_TRUE(document->isResultsViewShown());
    QelWebViewWithResize *view = document->resultsWebView();

    // A template the program does not have.
    document->loadResultsTemplate(u"NoSuchTemplate"_s);
    document->loadResultsPage(u"{}"_s);
    EXPECT_EQ(document->resultsFailureText(),
        u"This page cannot be shown: its template \"NoSuchTemplate\" is missing from the program."_s);

    // A template whose script stops on an error.
    const QString broken = u"<html><body><script>\nvar swiftjson = '';\nJSON.parse(swiftjson).missing.field;\n"
                           "</script></body></html>"_s;
    document->setResultsTemplate(u"Broken"_s, broken);
    EXPECT_EQ(document->resultsFailureText(), QString());
    document->loadResultsPage(u"{}"_s);
    ASSERT_TRUE(waitUntil([&] { return !document->resultsFailureText().isEmpty(); }));
    EXPECT_TRUE(document->resultsFailureText().startsWith(u"This page stopped with an error: Uncaught TypeError"_s))
        << document->resultsFailureText().toStdString();

    // Nothing built to show.
    const QString fine = u"<html><body><script>\nvar swiftjson = '';\ndocument.title = 'drawn';\n"
                         "</script></body></html>"_s;
    document->setResultsTemplate(u"Fine"_s, fine);
    document->loadResultsPage(QString());
    EXPECT_EQ(document->resultsFailureText(), u"This page cannot be shown: no results were built for it."_s);

    // A page that draws shows no line.
    document->setResultsTemplate(u"Fine"_s, fine);
    document->loadResultsPage(u"{}"_s);
    ASSERT_TRUE(waitUntil([&] { return view->page()->title() == u"drawn"_s; }));
    EXPECT_EQ(document->resultsFailureText(), QString());
    const auto *line = document->findChild<QLabel *>(u"resultsFailureLabel"_s);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(WindowTest, EverythingMatchesVisibleColumnsOnly)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    document->search().menuSelectedSearch(u"Everything"_s);
    settle();
    EXPECT_TRUE(document->search().searchPredicateString().contains(u"detailData.TABLE_RecordCount contains[cd]"_s));
    EXPECT_FALSE(document->search().searchPredicateString().contains(u"UNIVERSAL_ICON"_s));
    document->search().setFilterFieldText(u"6120"_s);
    settle();
    EXPECT_EQ(rowNames(), QStringList { u"OrderLines"_s });
}

TEST_F(WindowTest, RefreshRestoresPathFilterAndSelectedRows)
{
    load();
    drill(kOrdersScripts + QStringList { u"Recalculate Order"_s, u"Steps"_s });
    const int rows = int(rowNames().size());
    ASSERT_GE(rows, 3);
    document->selectTableRows({ 1, 2 });
    settle();
    const QStringList selectedIds { document->state().selectedDetailBrowserItemArray.at(0)->identifier(),
        document->state().selectedDetailBrowserItemArray.at(1)->identifier() };
    EXPECT_NE(selectedIds.at(0), selectedIds.at(1));
    const QList<int> path = document->firstBrowserSelectionIndexPath();
    const BrowserItemPtr before = document->state().lastSelectedRealObject;

    importAndWait([&] { document->menuSelectedRefresh(); });

    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), path);
    EXPECT_NE(document->state().lastSelectedRealObject, before); // a new tree
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Steps"_s);
    QStringList restored;
    for (const BrowserItemPtr &item : document->state().selectedDetailBrowserItemArray)
        restored.append(item->identifier());
    EXPECT_EQ(restored, selectedIds);
    EXPECT_TRUE(document->state().restorationMemoryNodeArray.isEmpty());
}

TEST_F(WindowTest, RefreshBringsTheFilterBack)
{
    load();
    drill(kOrdersScripts);
    document->search().setFilterFieldText(u"order"_s);
    settle();
    const QStringList filtered = rowNames();
    importAndWait([&] { document->menuSelectedRefresh(); });
    EXPECT_EQ(document->search().filterFieldText(), u"order"_s);
    EXPECT_EQ(rowNames(), filtered);
}

TEST_F(WindowTest, BackPathControlAndDrillDown)
{
    load();
    drill(kOrdersScripts);
    const int scriptRow = rowNamed(u"Recalculate Order"_s);
    ASSERT_GE(scriptRow, 0);
    // Return before any row was selected does nothing.
    document->table().enterOnTableView();
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders"_s);

    document->selectTableRows({ scriptRow });
    settle();
    document->table().enterOnTableView();
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Recalculate Order"_s);
    EXPECT_TRUE(document->table().tableView()->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(document->firstBrowserSelectionIndexPath().size(), 6);

    document->navigation().BackButton_Click();
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders"_s);
    EXPECT_EQ(document->firstBrowserSelectionIndexPath().size(), 5);

    // A double-click outside the rows does nothing, even with a row selected.
    document->selectTableRows({ scriptRow });
    settle();
    document->table().doubleClickOnTableView(-1);
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders"_s);
    document->table().doubleClickOnTableView(scriptRow);
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Recalculate Order"_s);

    document->navigation().selectedPathControl(2);
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders.fmp12"_s);
    EXPECT_TRUE(rowNames().contains(u"Tables"_s));

    drill({ u"Results"_s });
    document->navigation().BackButton_Click();
    settle();
    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), QList<int> { 0 });
}

TEST_F(WindowTest, SelectIndexPathSelectsFromTheFirstDifference)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    const QList<int> orders = document->firstBrowserSelectionIndexPath();
    // Another file's tables: the first two levels stay.
    drill({ u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s, u"Tables"_s });
    const QList<int> customers = document->firstBrowserSelectionIndexPath();
    document->selectBrowserIndexPath(orders);
    settle();
    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), orders);
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Tables"_s);
    EXPECT_EQ(document->browserPath(), u"/Results/Single Files/Orders.fmp12/Tables"_s);
    document->selectBrowserIndexPath(customers);
    settle();
    EXPECT_EQ(document->browserPath(), u"/Results/Single Files/Customers.fmp12/Tables"_s);
    // The same path again selects its last level again.
    document->selectBrowserIndexPath(customers);
    settle();
    EXPECT_EQ(document->firstBrowserSelectionIndexPath(), customers);
}

TEST_F(WindowTest, TargetRowsOfAContextCommand)
{
    load();
    drill(kOrdersScripts);
    document->selectTableRows({ 0, 1, 2 });
    settle();
    document->table().tableView()->setClickedRow(1);
    EXPECT_EQ(document->table().targetTableRowIndexes(), (QList<int> { 0, 1, 2 }));
    document->table().tableView()->setClickedRow(4);
    EXPECT_EQ(document->table().targetTableRowIndexes(), QList<int> { 4 });
    document->table().tableView()->setClickedRow(-1);
    EXPECT_EQ(document->table().targetTableRowIndexes(), (QList<int> { 0, 1, 2 }));

    // Explore on the empty area moves nothing.
    document->navigation().menuSelectedExplore();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders"_s);
    EXPECT_TRUE(document->state().selectedDetailBrowserItemArray.isEmpty());
}

TEST_F(WindowTest, FreeformSearchMakesHitsTheChildren)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Text Search"_s });
    EXPECT_FALSE(document->search().searchFieldFreeformHidden());
    document->runFreeformSearch(u"Recalculate"_s);
    settle();
    const BrowserItemPtr search = document->state().lastSelectedRealObject;
    EXPECT_EQ(search->freeformSearchText, u"Recalculate"_s);
    ASSERT_FALSE(search->children.isEmpty());
    EXPECT_EQ(document->state().tableViewContentArray, search->children);
    // Every hit has its detail data.
    for (const BrowserItemPtr &hit : search->children)
        EXPECT_FALSE(hit->detailData.isEmpty()) << hit->name.toStdString();
    drill(kOrdersScripts);
    EXPECT_TRUE(document->search().searchFieldFreeformHidden());
}

TEST_F(WindowTest, ReportCardLinksSelectTheirRows)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    const BrowserItemPtr tables = document->state().lastSelectedRealObject;
    tables->children.at(2)->idManual = u"row-key"_s;
    EXPECT_FALSE(document->routeWebViewLink(QUrl(u"x://reportcardreference/row-key"_s), true));
    ASSERT_TRUE(waitUntil([&] { return document->state().lastSelectedRealObject != tables; }));
    EXPECT_EQ(document->state().lastSelectedRealObject, tables->children.at(2));
    EXPECT_TRUE(document->routeWebViewLink(QUrl(u"about:blank"_s), true));
}

TEST_F(WindowTest, WindowStaysResponsiveWhileLoading)
{
    // A timer of the window's thread keeps firing while the files load on
    // workers, and the progress bar shows meanwhile.
    int ticksWhileLoading = 0;
    bool progressShown = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!document->importProcess().isLoading())
            return;
        ++ticksWhileLoading;
        progressShown = progressShown || document->progressIndicator()->isVisible();
    });
    ticker.start(0);
    importAndWait([&] {
        document->readFromPath(test::sampleSummaryPath());
        EXPECT_TRUE(document->importProcess().isLoading());
    });
    EXPECT_GT(ticksWhileLoading, 0);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(document->isPulling());
}

TEST_F(WindowTest, ElementLinkNamesPathAndRows)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    document->menuCopyOstrandURL();
    const QString empty = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(empty.startsWith(u"OSTRAND:///files%7C/files%7Cfile:Orders.fmp12%7C/tables%5B"_s))
        << empty.toStdString();
    EXPECT_TRUE(empty.endsWith(u"%5B%5D"_s)) << empty.toStdString();
    document->selectTableRows({ 0, 1 });
    settle();
    document->menuCopyOstrandURL();
    const QString rows = QGuiApplication::clipboard()->text();
    const QString decoded = QUrl::fromPercentEncoding(rows.toUtf8());
    const QStringList ids = decoded.mid(decoded.indexOf(u'[') + 1).chopped(1).split(u'|');
    EXPECT_EQ(ids,
        (QStringList { document->state().tableViewContentArray.at(0)->identifier(),
            document->state().tableViewContentArray.at(1)->identifier() }));
    // The status line names the rows the link leads to, not the list.
    EXPECT_EQ(document->statusBar()->currentMessage(), u"2 elements copied as an element link."_s);
    // Making the link leaves nothing behind for a later Refresh.
    EXPECT_TRUE(document->state().restorationMemoryNodeArray.isEmpty());
    EXPECT_TRUE(document->state().currentTableViewSelectionIDs.isEmpty());
}

TEST_F(WindowTest, PagesAboveTheTextLimitStillLoad)
{
    // Web views take at most 2 MB as text; a larger page arrives through the
    // program's page scheme.
    QString big = u"<html><body><p id=\"end\">"_s;
    big += QString(1200000, u'x');
    big += u"</p></body></html>"_s;
    bool loaded = false;
    QObject::connect(
        document->detailWebView(), &QWebEngineView::loadFinished, document, [&loaded](bool ok) { loaded = ok; });
    document->loadDetailPage(big);
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    qsizetype length = -1;
    // Detail pages run no scripts; the page's text is read without them.
    document->detailWebView()->page()->toPlainText([&length](const QString &text) { length = text.size(); });
    ASSERT_TRUE(waitUntil([&] { return length >= 0; }));
    EXPECT_EQ(length, 1200000);
}

// Types `text` into `widget` as key presses and releases delivered to it.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const int key = Qt::Key_A + (c.toUpper().unicode() - u'A');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// While a list is computed its place, the count and the title say it is
// loading; the previous list's rows, count and page are gone.
TEST_F(WindowTest, AListBeingComputedSaysItIsLoadingNeverShowsThePreviousList)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    ASSERT_FALSE(document->state().tableViewContentArray.isEmpty());
    const auto *countLabel = document->findChild<QLabel *>(u"totalTableViewCountDisplay"_s);
    ASSERT_TRUE(countLabel);
    QAction *browse = nullptr;
    for (QAction *action : document->menuBar()->actions()) {
        if (QString(action->text()).remove(u'&') == u"Browse"_s)
            browse = action;
    }
    ASSERT_TRUE(browse);
    {
        test::EngineGate gate;
        document->selectBrowserRow(rowIn(2, u"Scripts and Groups"_s), 3);
        EXPECT_TRUE(document->isListLoading());
        EXPECT_TRUE(document->isPullProgressShown());
        EXPECT_EQ(document->pullProgressText(), u"Loading..."_s);
        EXPECT_EQ(document->table().tableModel()->rowCount(), 0);
        EXPECT_EQ(countLabel->text(), QString());
        EXPECT_EQ(document->detailPageHTML(), u"<html></html>"_s);
        EXPECT_TRUE(document->browserPath().endsWith(u"/Scripts and Groups"_s)) << document->browserPath().toStdString();
        EXPECT_TRUE(document->windowTitle().endsWith(u"  (Scripts and Groups - Loading...)"_s))
            << document->windowTitle().toStdString();
        // The window's own menu stays open to the user.
        EXPECT_TRUE(browse->isEnabled());
    }
    settle();
    EXPECT_FALSE(document->isPullProgressShown());
    EXPECT_FALSE(document->isResultsViewShown());
    const int rows = document->table().tableModel()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(countLabel->text(), QString::number(rows) + u" Items"_s);
    EXPECT_TRUE(document->windowTitle().endsWith(u" - "_s + QString::number(rows) + u" elements)"_s))
        << document->windowTitle().toStdString();
    EXPECT_EQ(document->detailPageHTML(), document->state().lastSelectedRealObject->detailText);
}

// While a list loads the window answers every click at once: keys reach the
// filter, another list is shown. The pull of the list the user left is
// stopped and nothing of it is shown over the new one; choosing the list
// again pulls it afresh, with the filter typed while it loaded.
TEST_F(WindowTest, ClicksAreAnsweredWhileAListLoadsAndALateListIsNotShown)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s, u"Tables"_s });
    const BrowserItemPtr tables = document->state().lastSelectedRealObject;
    const QStringList tableRows = rowNames();
    auto *field = document->findChild<QLineEdit *>(u"tfSearchField"_s);
    ASSERT_TRUE(field);
    const int scriptsRow = rowIn(2, u"Scripts and Groups"_s);
    const int tablesRow = document->firstBrowserSelectionIndexPath().at(3);
    BrowserItemPtr scripts;
    {
        test::EngineGate gate;
        document->selectBrowserRow(scriptsRow, 3);
        scripts = document->state().lastSelectedRealObject;
        ASSERT_EQ(scripts->name, u"Scripts and Groups"_s);
        ASSERT_TRUE(document->isListLoading());
        typeInto(field, u"or"_s);
        EXPECT_EQ(field->text(), u"or"_s);
        EXPECT_EQ(scripts->filterText, u"or"_s);
        // Back to the tables, pulled before: shown at once, with their filter.
        document->selectBrowserRow(tablesRow, 3);
        EXPECT_FALSE(document->isListLoading());
        EXPECT_EQ(document->state().lastSelectedRealObject, tables);
        EXPECT_EQ(rowNames(), tableRows);
        EXPECT_EQ(field->text(), QString());
    }
    // The scripts' pull was stopped before it began: once it has ended,
    // nothing of it has arrived.
    settle();
    QSignalSpy computing(document->listPull(), &ListPull::computingChanged);
    while (document->listPull()->isComputing())
        ASSERT_TRUE(test::waitForSignal(computing, int(computing.count()) + 1));
    EXPECT_FALSE(scripts->detailsPulled);
    EXPECT_EQ(document->state().lastSelectedRealObject, tables);
    EXPECT_EQ(rowNames(), tableRows);
    EXPECT_TRUE(document->windowTitle().endsWith(u"(Tables - "_s + QString::number(tableRows.size()) + u" elements)"_s))
        << document->windowTitle().toStdString();

    document->selectBrowserRow(scriptsRow, 3);
    settle();
    EXPECT_FALSE(document->isListLoading());
    EXPECT_FALSE(scripts->children.isEmpty());
    EXPECT_EQ(field->text(), u"or"_s);
    for (const QString &name : rowNames())
        EXPECT_TRUE(name.contains(u"or"_s, Qt::CaseInsensitive)) << name.toStdString();
}

// Closing the window while a list loads stops the pull: nothing of it
// outlives the window, and its result reaches nobody.
TEST_F(WindowTest, ClosingTheWindowWhileAListLoadsDropsTheList)
{
    load();
    drill({ u"Results"_s, u"Single Files"_s, u"Orders.fmp12"_s });
    const int scriptsRow = rowIn(2, u"Scripts and Groups"_s);
    BrowserItemPtr scripts;
    {
        test::EngineGate gate;
        document->selectBrowserRow(scriptsRow, 3);
        scripts = document->state().lastSelectedRealObject;
        ASSERT_TRUE(document->isListLoading());
        EXPECT_TRUE(document->close());
        delete document.data();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(scripts->detailsPulled);
    EXPECT_TRUE(scripts->children.isEmpty());
}

// What the window shows at one change of its title.
struct TitleMoment {
    QString title;
    bool loading = false;
    qsizetype elements = 0;
    QString path;
    bool pageCovered = false;
};

// Records what the window shows each time its title changes.
void watchTitle(Document *document, QList<TitleMoment> &moments)
{
    const auto *pageStack = document->findChild<QStackedWidget *>(u"detailStack"_s);
    ASSERT_TRUE(pageStack);
    QObject::connect(
        document, &QWidget::windowTitleChanged, document, [document, pageStack, &moments](const QString &title) {
            moments.append(
                { title, document->isPullProgressShown(), listedElementCount(document->state().tableViewContentArray),
                    document->browserPath(), pageStack->currentWidget() != document->detailWebView() });
        });
}

// The title names the item the path ends with, and says what the table's
// place says: "Loading..." over the loading pane and a covered page, or else
// the count of the rows the table lists, beside the page.
void expectTitleAgrees(const TitleMoment &moment)
{
    SCOPED_TRACE(moment.title.toStdString() + " over " + moment.path.toStdString());
    const qsizetype open = moment.title.indexOf(u"  ("_s);
    ASSERT_GE(open, 0);
    const QString suffix = moment.title.mid(open + 3).chopped(1);
    const qsizetype dash = suffix.lastIndexOf(u" - "_s);
    ASSERT_GE(dash, 0);
    const QString name = suffix.left(dash);
    EXPECT_TRUE(moment.path.endsWith(u'/' + name));
    if (suffix.mid(dash + 3) == u"Loading..."_s) {
        EXPECT_TRUE(moment.loading);
        EXPECT_TRUE(moment.pageCovered);
    } else {
        EXPECT_FALSE(moment.loading);
        EXPECT_FALSE(moment.pageCovered);
        EXPECT_TRUE(moment.title.endsWith(windowTitleSuffix(name, moment.elements)));
    }
}

// From a script's page to a list computed on a worker, through the level
// above it: at every change of the title the table, the path and the page
// show the same choice; while the list loads they all say so, and once it
// stands they all show it.
TEST_F(WindowTest, TheTitleChangesWithTheTableThePathAndThePage)
{
    load();
    const QStringList lists { u"Broken References (Slow)"_s, u"Report Card (Slow)"_s,
        u"Unreferenced Objects (Slow)"_s };
    for (const QString &list : lists) {
        SCOPED_TRACE(list.toStdString());
        drill(kOrdersScripts + QStringList { u"Recalculate Order"_s });
        ASSERT_FALSE(document->detailPageHTML().isEmpty());
        const int allFiles = rowIn(0, u"All Files"_s);
        ASSERT_GE(allFiles, 0);
        BrowserItemList aggregates = document->state().browserContent.first()->children.at(allFiles)->children;
        int row = -1;
        for (int i = 0; i < aggregates.size(); ++i) {
            if (aggregates.at(i)->name == list)
                row = i;
        }
        ASSERT_GE(row, 0);
        ASSERT_FALSE(aggregates.at(row)->detailsPulled);
        QList<TitleMoment> moments;
        watchTitle(document, moments);
        {
            test::EngineGate gate;
            document->selectBrowserIndexPath({ 0, allFiles, row });
            ASSERT_TRUE(document->isListLoading());
            EXPECT_TRUE(document->windowTitle().endsWith(u"  ("_s + list + u" - Loading...)"_s))
                << document->windowTitle().toStdString();
        }
        settle();
        QObject::disconnect(document, &QWidget::windowTitleChanged, document, nullptr);
        ASSERT_FALSE(moments.isEmpty());
        for (const TitleMoment &moment : std::as_const(moments))
            expectTitleAgrees(moment);
        EXPECT_FALSE(document->isPullProgressShown());
        EXPECT_TRUE(document->windowTitle().endsWith(
            windowTitleSuffix(list, listedElementCount(document->state().tableViewContentArray))))
            << document->windowTitle().toStdString();
        EXPECT_EQ(document->detailPageHTML(), document->state().lastSelectedRealObject->detailText);
    }
}

// While the files load, the root chosen at the start has nothing to list
// yet: the title and the table's place say it is loading. Once the import
// completes they list what came, also when no file came at all.
TEST_F(WindowTest, WhileTheFilesLoadTheRootSaysItIsLoading)
{
    struct Case {
        const char *name;
        QString summary;
        QString title;
    };
    const Case cases[] = {
        { "several files", test::sampleSummaryPath(), u"  (Results - 2 elements)"_s },
        { "no file", test::fixturePath(u"import/empty/Summary.xml"_s), u"  (Single Files - 0 elements)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete document.data();
        SetUp();
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, document, [&] {
            if (!document->importProcess().isLoading())
                return;
            ++ticks;
            EXPECT_TRUE(document->windowTitle().endsWith(u"  (Single Files - Loading...)"_s))
                << document->windowTitle().toStdString();
            EXPECT_EQ(document->pullProgressText(), u"Loading..."_s);
            EXPECT_EQ(document->browserPath(), u"/Single Files"_s);
        });
        importAndWait([&] {
            document->readFromPath(c.summary);
            ASSERT_TRUE(document->importProcess().isLoading());
            EXPECT_TRUE(document->windowTitle().endsWith(u"  (Single Files - Loading...)"_s))
                << document->windowTitle().toStdString();
            EXPECT_EQ(document->pullProgressText(), u"Loading..."_s);
            EXPECT_EQ(document->table().tableModel()->rowCount(), 0);
            ticker.start(0);
        });
        ticker.stop();
        EXPECT_FALSE(document->isPullProgressShown());
        EXPECT_TRUE(document->windowTitle().endsWith(c.title)) << document->windowTitle().toStdString();
    }
}

// The table keeps the keys while the window shows the list a key chose:
// Return goes into a row, Back comes out of it, and the next key still
// reaches the table although it stood hidden while the list loaded.
TEST_F(WindowTest, TheTableKeepsTheKeysAcrossTheListsTheyChoose)
{
    load();
    drill(kOrdersScripts);
    QApplication::setActiveWindow(document);
    BrowserTableView *table = document->table().tableView();
    table->setFocus();
    ASSERT_TRUE(waitUntil([&] { return table->hasFocus(); }, test::kSignalCapMs));
    document->selectTableRows({ rowNamed(u"Recalculate Order"_s) });
    settle();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(document->state().lastSelectedRealObject->name, u"Recalculate Order"_s);
    EXPECT_TRUE(table->hasFocus());
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    settle();
    EXPECT_EQ(document->state().lastSelectedRealObject->name, u"Orders"_s);
    EXPECT_TRUE(table->hasFocus());
}

// Copies from a browser cell's context menu say in the status line what they
// copied. Copying the cell already chosen leaves its page as it was: the
// page is not loaded again, so it keeps where the user scrolled it.
TEST_F(WindowTest, BrowserCellCopiesSayWhatTheyCopiedAndKeepThePage)
{
    RecordingPasteboard pasteboard;
    Pasteboard::setInstance(&pasteboard);
    load();
    const QStringList script = kOrdersScripts + QStringList { u"Recalculate Order"_s };
    struct Case {
        QString action;
        QString said;
        int pasteboardWrites;
    };
    const Case cases[] = {
        { u"Copy for FileMaker"_s, u"\u201CRecalculate Order\u201D copied for FileMaker."_s, 1 },
        { u"Copy XML Text"_s, u"\u201CRecalculate Order\u201D copied as XML text."_s, 1 },
        { u"Copy Element Link"_s, u"\u201CRecalculate Order\u201D copied as an element link."_s, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        drill(script);
        settleBrowser();
        const BrowserItemPtr chosen = document->state().lastSelectedRealObject;
        QelBrowser *browser = document->browserView();
        const int column = int(document->firstBrowserSelectionIndexPath().size()) - 1;
        ASSERT_LT(column, browser->columns().size());
        const QModelIndex cell = browserRowNamed(browser->columns().at(column), script.last());
        ASSERT_TRUE(cell.isValid());
        browser->scrollTo(cell);
        pasteboard.writes.clear();
        QGuiApplication::clipboard()->clear();
        const QString page = document->detailPageHTML();
        const int loads = document->detailWebView()->loadsDone();

        Q_EMIT browser->customContextMenuRequested(browser->visualRect(cell).center());
        auto *menu = document->findChild<QMenu *>(u"browserMenu"_s);
        ASSERT_TRUE(menu);
        QAction *action = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->text() == c.action)
                action = item;
        }
        ASSERT_TRUE(action);
        action->trigger();
        menu->close();
        settle();
        settleBrowser();

        EXPECT_EQ(document->statusBar()->currentMessage(), c.said);
        EXPECT_EQ(pasteboard.writes.size(), c.pasteboardWrites);
        if (c.pasteboardWrites == 0) {
            EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(u"OSTRAND://"_s))
                << QGuiApplication::clipboard()->text().toStdString();
        }
        EXPECT_EQ(document->state().lastSelectedRealObject, chosen);
        EXPECT_EQ(document->detailPageHTML(), page);
        EXPECT_EQ(document->detailWebView()->loadsDone(), loads);
    }
    Pasteboard::setInstance(nullptr);
}

// The filter field always shows the filter that applies: coming Back from a
// row the user went into brings the list's filter back into the field, and
// what the user types next goes on from what the field shows. A list still
// loading shows its filter in the field too.
TEST_F(WindowTest, TheFilterFieldShowsTheFilterThatApplies)
{
    load();
    drill(kOrdersScripts);
    const BrowserItemPtr scripts = document->state().lastSelectedRealObject;
    auto *field = document->findChild<QLineEdit *>(u"tfSearchField"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    typeInto(field, u"rec"_s);
    settle();
    const QStringList filtered = rowNames();
    ASSERT_FALSE(filtered.isEmpty());
    ASSERT_LT(filtered.size(), scripts->children.size());

    // Into the first row by a double-click, as a user does.
    QTableView *table = document->table().tableView();
    const QPoint at = table->visualRect(table->model()->index(0, document->table().tableModel()->columnOf(kUniversalName))).center();
    const QPoint global = table->viewport()->mapToGlobal(at);
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &event);
    }
    settle();
    ASSERT_EQ(document->state().lastSelectedRealObject->name, filtered.first());
    EXPECT_EQ(field->text(), QString());

    QToolButton *back = nullptr;
    for (QToolButton *button : document->findChildren<QToolButton *>()) {
        if (button->text().endsWith(u"Back"_s))
            back = button;
    }
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    ASSERT_EQ(document->state().lastSelectedRealObject, scripts);
    EXPECT_EQ(field->text(), u"rec"_s);
    EXPECT_EQ(rowNames(), filtered);

    field->setFocus();
    field->end(false);
    typeInto(field, u"alc"_s);
    settle();
    EXPECT_EQ(field->text(), u"recalc"_s);
    EXPECT_EQ(scripts->filterText, u"recalc"_s);
    EXPECT_FALSE(rowNames().isEmpty());
    for (const QString &name : rowNames())
        EXPECT_TRUE(name.contains(u"recalc"_s, Qt::CaseInsensitive)) << name.toStdString();

    // A list that has a filter of its own (as a Refresh gives it back) shows
    // it while it loads, and applies it once it stands.
    drill({ u"Results"_s, u"Single Files"_s, u"Customers.fmp12"_s });
    const int tablesRow = rowIn(2, u"Tables"_s);
    ASSERT_GE(tablesRow, 0);
    const BrowserItemPtr tables = document->state().lastSelectedRealObject->children.at(tablesRow);
    ASSERT_FALSE(tables->detailsPulled);
    tables->filterText = u"addr"_s;
    {
        test::EngineGate gate;
        document->selectBrowserRow(tablesRow, 3);
        ASSERT_TRUE(document->isListLoading());
        EXPECT_EQ(field->text(), u"addr"_s);
    }
    settle();
    EXPECT_EQ(field->text(), u"addr"_s);
    EXPECT_FALSE(rowNames().isEmpty());
    for (const QString &name : rowNames())
        EXPECT_TRUE(name.contains(u"addr"_s, Qt::CaseInsensitive)) << name.toStdString();
}

class DisplayModeTest : public ::testing::TestWithParam<std::tuple<int, bool, bool>>
{
};

TEST_P(DisplayModeTest, PanesFollowThePreference)
{
    const auto [tag, outlineHidden, columnHidden] = GetParam();
    PreferenceStore::shared().setInt(u"HierarchyDisplay"_s, tag);
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    document.setFlagSuppressLoadRequest(true);
    document.show();
    EXPECT_EQ(document.subsectionHiddenOutline(), outlineHidden);
    EXPECT_EQ(document.subsectionHiddenColumn(), columnHidden);
    EXPECT_EQ(document.browserView()->isVisible(), !columnHidden);
    EXPECT_EQ(document.outlineView()->isVisible(), !outlineHidden);
    PreferenceStore::shared().remove(u"HierarchyDisplay"_s);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModeTest,
    ::testing::Values(std::tuple { 1000, true, false }, std::tuple { 1001, false, true },
        std::tuple { 1002, true, true }, std::tuple { 1003, false, false }, std::tuple { 999, false, false },
        std::tuple { 1004, false, false }));

} // namespace
} // namespace vantrel
