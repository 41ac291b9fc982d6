// The Summary block: 26 counts per file from the query memory, headed by a
// Total and an Average by File line when there are several files.
#include "platform/dispatch.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <algorithm>

namespace vantrel {

namespace {

using K = XMLQueryType;

// Used as the idSuffix of the Total and Average by File rows in place of a file name, so for
// example the Tables item id there is "Tables__" followed by this suffix.
const QString kTotalSuffix = QStringLiteral("VANTRELGRANDTOTAL");
const QString kAverageSuffix = QStringLiteral("VANTRELAVERAGE");

// The children the items already hold, without placeholders; no query runs.
BrowserItemList heldChildren(const BrowserItemList &items)
{
    BrowserItemList children;
    // Children of all items are concatenated; an item whose children are only a placeholder
    // contributes nothing.
    for (const BrowserItemPtr &item : items)
        children += withoutPlaceholder(item->children);
    return children;
}

} // namespace

// Builds one row per node and fills the rows in parallel, then sorts them by file name. With two
// or more files, a Total row and an Average by File row go before them.
std::shared_ptr<ReportCardAggregator::BlockSummary> ReportCardAggregator::generateSummaryBlock(const XmlNodeList &nodes)
{
    auto block = std::make_shared<BlockSummary>();
    // Browser items get a weak pointer so they do not keep the controller alive. It stays empty
    // without a controller, and weak_from_this yields an empty pointer unless the controller is
    // owned by a shared_ptr.
    std::weak_ptr<QueryController> controller;
    if (myQueryController)
        controller = myQueryController->weak_from_this();

    QList<std::shared_ptr<SummaryRow>> fileRows;
    for (const XmlNode &node : nodes)
        fileRows.append(std::make_shared<SummaryRow>(node));

    // All rows exist before the parallel pass, so the list is never resized while tasks run and
    // each task writes only the row at its own index.
    Dispatch::concurrentForEach(size_t(fileRows.size()), [&](size_t index) {
        SummaryRow &row = *fileRows.at(qsizetype(index));
        row.fileName = fileNameOfNode(row.node);
        row.idSuffix = row.fileName;
        const auto results = [&](K query) { return currentQueryMemory.resultsForQuery(query, row.node); };
        // Columns 0 to 22 are plain result counts of each column's per-file query.
        for (size_t column = 0; column < 23; ++column)
            row.counts[column] = double(results(kSummaryColumns[column].perFileKind).size());

        // Broken references count the children held by the result items, not the items themselves.
        row.counts[23] = double(heldChildren(results(K::brokenReferences)).size());
        qsizetype unreferenced = 0;
        for (K part :
            { K::unreferencedObjects_Fields, K::unreferencedObjects_Scripts, K::unreferencedObjects_Layouts,
                K::unreferencedObjects_ValueLists, K::unreferencedObjects_CustomFunctions, K::unreferencedObjects_TOs })
            unreferenced += results(part).size();
        row.counts[24] = double(unreferenced);
        BrowserItemList categories = results(K::indirectionSources);
        // The "All Indirection Sources" entry is dropped, so only the children of the remaining
        // categories are counted.
        categories.removeIf([](const BrowserItemPtr &item) { return item->name == u"All Indirection Sources"; });
        row.counts[25] = double(heldChildren(categories).size());

        for (const SummaryColumn &column : kSummaryColumns) {
            row.browserItems.append(BrowserItem::create(QString::fromUtf8(column.itemName),
                QString::fromUtf8(column.idPrefix) + row.idSuffix, column.perFileKind, row.node, controller,
                std::nullopt));
        }
    });

    // Sorting waits for the parallel pass because it needs fileName; the stable sort keeps node
    // order for equal names.
    std::stable_sort(fileRows.begin(), fileRows.end(),
        [](const auto &a, const auto &b) { return compareComposedScalars(a->fileName, b->fileName) < 0; });
    // With zero or one file there are no Total or Average lines.
    if (fileRows.size() < 2) {
        block->summaryRows = fileRows;
        return block;
    }

    // Sums each column over all file rows, then divides every column by divisor. Total uses 1 and
    // Average uses the file count, so files with 3 and 4 tables give 7 and 3.5. The row's browser
    // items use the all-files query kind and an empty node.
    const auto totalsRow = [&](const QString &label, const QString &kind, const QString &suffix, double divisor) {
        auto row = std::make_shared<SummaryRow>(XmlNode());
        row->fileName = label;
        row->kind = kind;
        row->idSuffix = suffix;
        for (const auto &fileRow : std::as_const(fileRows)) {
            for (size_t column = 0; column < kSummaryColumns.size(); ++column)
                row->counts[column] += fileRow->counts[column];
        }
        for (double &count : row->counts)
            count /= divisor;
        for (const SummaryColumn &column : kSummaryColumns) {
            row->browserItems.append(BrowserItem::create(QString::fromUtf8(column.itemName),
                QString::fromUtf8(column.idPrefix) + suffix, column.allFilesKind, XmlNode(), controller, std::nullopt));
        }
        return row;
    };
    block->summaryRows.append(totalsRow(QStringLiteral("Total"), QStringLiteral("Integer"), kTotalSuffix, 1.0));
    block->summaryRows.append(totalsRow(
        QStringLiteral("Average by File"), QStringLiteral("Average"), kAverageSuffix, double(fileRows.size())));
    block->summaryRows += fileRows;
    return block;
}

} // namespace vantrel
