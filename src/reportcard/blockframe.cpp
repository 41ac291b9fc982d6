// The frame every standards block follows: one record per file filled
// concurrently by the block's collector, the records sorted by file name and
// merged, and the rows made from the merged lists as the block's table of
// rows says.
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

namespace {

// The detail key that tagDatumItems and tagWithFileName both write.
const QString kFileNameTag = QStringLiteral("AGGREGATE_FileName");

// A zero divisor yields 0 instead of infinity or NaN, so 3 over 0 gives 0.
double quotient(double numerator, double divisor) { return divisor == 0.0 ? 0.0 : numerator / divisor; }

QString withLabel(const QString &number, const QString &label) { return number + QLatin1Char(' ') + label; }

qsizetype countOf(const ReportCardAggregator::KeyValueStore &store, const QString &key)
{
    // A key missing from the store counts as zero items.
    return store.value(key).size();
}

} // namespace

QString ReportCardAggregator::fileNameOfNode(const XmlNode &node)
{
    // A null node has no report to read, so it gives an empty name.
    if (!node)
        return {};
    return xpathFirstStringValue(node, "/FMPReport/File/@name");
}

void ReportCardAggregator::tagDatumItems(DatumCommon &datum)
{
    // Writes straight into each item's detail data, replacing any earlier file tag on it.
    for (const BrowserItemList &list : std::as_const(datum.keyValueStore)) {
        for (const BrowserItemPtr &item : list)
            item->detailData.insert(kFileNameTag, datum.fileName);
    }
}

void ReportCardAggregator::tagWithFileName(const BrowserItemPtr &item, const QString &fileName)
{
    if (!item)
        return;
    // An empty fileName makes the name come from the item's own report.
    const QString name = fileName.isEmpty() ? fileNameOfNode(item->xmlNode) : fileName;
    item->detailData.insert(kFileNameTag, name);
}

ReportCardAggregator::KeyValueStore ReportCardAggregator::mergeKeyValueStores(const QList<DatumCommon> &datums)
{
    KeyValueStore merged;
    if (datums.isEmpty())
        return merged;
    // Keys come from the first datum only, so a key found only in later datums is dropped:
    // A{x:[1]} and B{x:[2],y:[3]} merge to {x:[1,2]}. Lists are joined in datum order.
    for (auto it = datums.first().keyValueStore.cbegin(); it != datums.first().keyValueStore.cend(); ++it) {
        BrowserItemList joined;
        for (const DatumCommon &datum : datums)
            joined += datum.keyValueStore.value(it.key());
        merged.insert(it.key(), joined);
    }
    return merged;
}

// Items whose value reads as a whole number come first, greatest first; then
// the others by name, descending. Equal keys keep their order.
void ReportCardAggregator::sortBrowserItemsByDetailValueDescending(BrowserItemList &items, const QString &key)
{
    struct Keyed {
        std::optional<qint64> number;
        BrowserItemPtr item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (const BrowserItemPtr &item : std::as_const(items))
        keyed.push_back({ parseStrictInteger(item->detailData.value(key)), item });
    // Numbered items come before the rest, greatest first, and the rest follow by name descending:
    // values "5", "abc" and "12" order as 12, 5, abc.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.number && b.number)
            return *a.number > *b.number;
        if (a.number || b.number)
            return a.number.has_value();
        return compareComposedScalars(a.item->name, b.item->name) > 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        items[qsizetype(i)] = std::move(keyed[i].item);
}

ReportCardAggregator::BlockFrame ReportCardAggregator::runBlockFrame(
    const XmlNodeList &nodes, const std::function<void(DatumCommon &)> &perFileStep)
{
    BlockFrame frame;
    frame.aggregator = this;
    frame.datums.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        frame.datums.append({ node, QString(), {} });
    // Every datum is appended before the tasks start, and each task writes only the entry at its
    // own index.
    Dispatch::concurrentForEach(size_t(frame.datums.size()), [&](size_t index) {
        DatumCommon &datum = frame.datums[qsizetype(index)];
        // The file name is set before perFileStep runs, so the collector can read it.
        datum.fileName = fileNameOfNode(datum.node);
        perFileStep(datum);
    });
    // Sorting after the concurrent fill makes the order independent of which task finished first.
    // Files of equal name keep their input order.
    std::stable_sort(frame.datums.begin(), frame.datums.end(),
        [](const DatumCommon &a, const DatumCommon &b) { return compareComposedScalars(a.fileName, b.fileName) < 0; });
    // With zero nodes or several, the single-file fields stay empty, so aggregate items then carry
    // no file node.
    if (nodes.size() == 1) {
        frame.singleFileNode = nodes.first();
        frame.singleFileName = fileNameOfNode(nodes.first());
    }
    // Merged after the sort, so every joined list runs in file-name order.
    frame.mergedStore = mergeKeyValueStores(frame.datums);
    return frame;
}

BrowserItemPtr ReportCardAggregator::makeAggregateItem(const QString &itemName, const QString &id, XMLQueryType query,
    const XmlNode &singleFileNode, const BrowserItemList &children) const
{
    std::weak_ptr<QueryController> controller;
    if (myQueryController)
        controller = myQueryController->weak_from_this();
    return BrowserItem::create(itemName, id, query, singleFileNode, controller, children);
}

namespace {

using Frame = ReportCardAggregator::BlockFrame;
using Datum = ReportCardAggregator::DatumCommon;
using Row = ReportCardAggregator::Row;
using Spec = ReportCardAggregator::RowSpec;

// What every figure shares: value, aggregate item and, with several files,
// one tooltip line per file whose detail `fileDetail` gives.
Row builtRow(const Frame &frame, const Spec &spec, const QString &detail,
    const std::function<QString(const Datum &)> &fileDetail)
{
    const ReportCardAggregator &card = *frame.aggregator;
    // The row's value is the length of the merged list for spec.id, and that same list becomes the
    // aggregate item's children.
    const BrowserItemList children = frame.mergedStore.value(spec.id);
    Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(children.size()), detail, spec.help, {},
        frame.aggregateItem(spec.itemName, spec.id, spec.query, children) };
    // Tooltip lines follow the sorted datums, each showing that file's own count for spec.id.
    if (frame.severalFiles()) {
        for (const Datum &datum : frame.datums) {
            row.tooltipRows.append({ datum.fileName,
                card.basicNumberFormatter0.format(datum.keyValueStore.value(spec.id).size()), fileDetail(datum) });
        }
    }
    return row;
}

QString noFileDetail(const Datum &) { return QString(); }

// A quotient of two lists' lengths, over all files and per file; a file
// whose divisor is empty shows no detail.
Row quotientRow(const Frame &frame, const Spec &spec, const QString &numeratorKey, const QString &divisorKey,
    const NumberFormatter &formatter)
{
    // Divides the numerator count by the divisor count and adds the row's label: 3 and 4 hand 0.75
    // to the formatter.
    const auto detail = [&](const ReportCardAggregator::KeyValueStore &store) {
        return withLabel(
            formatter.format(quotient(double(countOf(store, numeratorKey)), double(countOf(store, divisorKey)))),
            spec.label);
    };
    return builtRow(frame, spec, detail(frame.mergedStore), [&](const Datum &datum) {
        // A file whose divisor list is empty gets an empty detail rather than a formatted zero.
        return countOf(datum.keyValueStore, divisorKey) == 0 ? QString() : detail(datum.keyValueStore);
    });
}

Row countRow(const Frame &frame, const Spec &spec)
{
    // Gives the average items per file: 10 merged items over 4 datums give 2.5, and no datums give
    // 0.
    const double value = quotient(double(countOf(frame.mergedStore, spec.id)), double(frame.datums.size()));
    return builtRow(
        frame, spec, withLabel(frame.aggregator->basicNumberFormatter2.format(value), spec.label), noFileDetail);
}

// Files are told apart by their reports, so two files of one name that both
// hold items count twice.
Row filePercentRow(const Frame &frame, const Spec &spec)
{
    QSet<const void *> files;
    // Items without a document identity are skipped, and the set counts each report once however
    // many items it holds.
    for (const BrowserItemPtr &item : frame.mergedStore.value(spec.id)) {
        if (const void *file = item->xmlNode.documentIdentity())
            files.insert(file);
    }
    // Gives the share of files holding at least one item: items from 3 of 4 reports give 0.75.
    const double value = quotient(double(files.size()), double(frame.datums.size()));
    return builtRow(
        frame, spec, withLabel(frame.aggregator->percentNumberFormatter2.format(value), spec.label), noFileDetail);
}

} // namespace

QString ReportCardAggregator::BlockFrame::title(const RowSpec &spec) const
{
    // Puts indentSpaces before the title spec.indent times, so indent 2 adds two copies.
    return aggregator->indentSpaces.repeated(spec.indent) + spec.title;
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::row(const RowSpec &spec) const
{
    switch (spec.figure) {
    case Figure::count:
        return countRow(*this, spec);
    case Figure::percent:
        // Percent and ratio differ only in their formatter. inverseRatio swaps the two keys,
        // dividing base by id.
        return quotientRow(*this, spec, spec.id, spec.base, aggregator->percentNumberFormatter2);
    case Figure::ratio:
        return quotientRow(*this, spec, spec.id, spec.base, aggregator->basicNumberFormatter2);
    case Figure::inverseRatio:
        return quotientRow(*this, spec, spec.base, spec.id, aggregator->basicNumberFormatter2);
    case Figure::filePercent:
        return filePercentRow(*this, spec);
    case Figure::custom:
        return spec.make(*this, spec);
    }
    // Reached only with a Figure value outside the listed cases, and gives a default-constructed
    // row.
    return {};
}

ReportCardAggregator::BlockPtr ReportCardAggregator::BlockFrame::block(
    const QString &blockTitle, const QList<RowSpec> &specs) const
{
    auto made = std::make_shared<Block>(blockTitle);
    made->rows.reserve(specs.size());
    for (const RowSpec &spec : specs)
        made->rows.append(row(spec));
    return made;
}

BrowserItemPtr ReportCardAggregator::BlockFrame::aggregateItem(
    const QString &itemName, const QString &id, XMLQueryType query, const BrowserItemList &children) const
{
    return aggregator->makeAggregateItem(itemName, id, query, singleFileNode, children);
}

} // namespace vantrel
