// The comparison outline and the findings table as item models: every change
// they make runs past QAbstractItemModelTester, and a cell answers exactly
// the roles its model declares.

#include "diff/progressive/brokennodematch.h"
#include "window/comparison/diffoutlineitemmodel.h"
#include "window/comparison/findingstablemodel.h"

#include <gtest/gtest.h>

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtTest/QAbstractItemModelTester>

#include <functional>
#include <map>
#include <memory>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Collects what the model tester reports while it lives.
class TesterMessages
{
public:
    TesterMessages()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&TesterMessages::handle);
    }
    ~TesterMessages()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList messages() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_messages;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)) {
            const QMutexLocker locker(&s_current->m_mutex);
            s_current->m_messages.append(QString::fromLatin1(context.category ? context.category : "") + u": "_s
                + message);
        }
    }

    static inline TesterMessages *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

// Every role a cell of `model` answers, over every index the model has
// fetched so far, must be one it declares.
void expectOnlyDeclaredRoles(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    const QHash<int, QByteArray> declared = model.roleNames();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            for (int role = 0; role <= Qt::UserRole + 8; ++role) {
                if (declared.contains(role))
                    continue;
                EXPECT_FALSE(index.data(role).isValid())
                    << "row " << row << " column " << column << " answers undeclared role " << role;
            }
        }
        expectOnlyDeclaredRoles(model, model.index(row, 0, parent));
    }
}

DiffBrowserItemPtr row(const QString &name, XMLQueryType code, ChangeType type = ChangeType::None, bool leaf = false)
{
    auto item = std::make_shared<DiffBrowserItem>(name, code);
    item->type = type;
    item->isLeaf = leaf;
    item->fileName = u"Shop.fmp12"_s;
    item->section = u"Scripts"_s;
    return item;
}

} // namespace

TEST(ItemModels, TheComparisonOutlineFetchesItsRowsLazilyAndStaysConsistent)
{
    using K = XMLQueryType;
    // A file row with two sections; the first section has an element row
    // whose details are a long sentence, the second expands to nothing.
    const DiffBrowserItemPtr file = row(u"Shop.fmp12"_s, K::file);
    const DiffBrowserItemPtr scripts = row(u"Scripts"_s, K::scripts);
    const DiffBrowserItemPtr empty = row(u"Layouts"_s, K::layouts);
    const DiffBrowserItemPtr element = row(u"Invoice \u279C Invoices"_s, K::script, ChangeType::Edit);
    const DiffBrowserItemPtr detail = row(QString(400, u'x'), K::diffDocumentaryLine, ChangeType::Edit, true);
    std::map<const DiffBrowserItem *, DiffBrowserItemList> children {
        { file.get(), { scripts, empty } },
        { scripts.get(), { element } },
        { empty.get(), {} },
        { element.get(), { detail } },
    };
    int expansions = 0;
    DiffOutlineItemModel model([&](const DiffBrowserItemPtr &item) -> const DiffBrowserItemList & {
        ++expansions;
        return children[item.get()];
    });

    model.setFileRows({ file });
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(expansions, 0);
    EXPECT_TRUE(model.hasChildren(model.index(0, 0)));

    // The tester walks the model as it starts, fetching every level (it
    // calls fetchMore itself); later changes run past it as they happen.
    // (It is attached after the first reset: its own walk during a reset
    // would fetch while the reset is in flight.)
    TesterMessages messages;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    std::function<void(const QModelIndex &)> fetchAll = [&](const QModelIndex &parent) {
        if (model.canFetchMore(parent))
            model.fetchMore(parent);
        for (int r = 0; r < model.rowCount(parent); ++r)
            fetchAll(model.index(r, 0, parent));
    };
    fetchAll({});
    EXPECT_EQ(expansions, 4);
    const QModelIndex fileIndex = model.index(0, 0);
    const QModelIndex emptyIndex = model.index(1, 0, fileIndex);
    EXPECT_FALSE(model.hasChildren(emptyIndex));
    EXPECT_FALSE(model.canFetchMore(emptyIndex));
    const QModelIndex detailIndex = model.index(0, 0, model.index(0, 0, model.index(0, 0, fileIndex)));
    ASSERT_TRUE(detailIndex.isValid());
    EXPECT_EQ(detailIndex.parent().parent().parent(), fileIndex);
    EXPECT_EQ(detailIndex.data(DiffOutlineItemModel::FullTextRole).toString(), detail->name);
    EXPECT_LT(detailIndex.data().toString().size(), detail->name.size());
    EXPECT_EQ(model.itemAt(detailIndex), detail);
    // Asked twice, a row is never expanded again.
    fetchAll({});
    EXPECT_EQ(expansions, 4);

    expectOnlyDeclaredRoles(model);
    model.setFileRows({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(u'\n').toStdString();
}

TEST(ItemModels, TheFindingsTableGrowsAndClearsConsistently)
{
    FindingsTableModel model;
    TesterMessages messages;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto finding = [](const QString &file, const QString &text) {
        BrokenNodeMatchPtr f = makeFinding({}, {}, XMLNodeMismatchType::MissingFile, text);
        f->messageFile = file;
        return f;
    };
    model.append({});
    EXPECT_EQ(model.rowCount(), 0);
    model.append({ finding(u"A.fmp12"_s, u"first"_s), finding(u"B.fmp12"_s, u"second"_s) });
    model.append({ finding(u"C.fmp12"_s, u"third"_s) });
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), model.columns().size());
    int textColumn = -1;
    for (int c = 0; c < model.columns().size(); ++c) {
        if (model.columns().at(c).key == u"messageText")
            textColumn = c;
    }
    ASSERT_GE(textColumn, 0);
    EXPECT_EQ(model.index(2, textColumn).data().toString(), u"third"_s);
    EXPECT_EQ(model.index(2, textColumn).data(Qt::ToolTipRole).toString(), u"third"_s);
    EXPECT_EQ(model.findingAt(1)->messageFile, u"B.fmp12"_s);
    EXPECT_EQ(model.headerData(textColumn, Qt::Horizontal, Qt::DisplayRole).toString(), u"Difference"_s);
    expectOnlyDeclaredRoles(model);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(u'\n').toStdString();
}
