// The frame every standards block follows: one record per file filled
// concurrently, the records sorted by file name and merged, and the rows made
// from the merged lists by five builders.
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

namespace {

const QString kFileNameTag = QStringLiteral("AGGREGATE_FileName");

double quotient(double numerator, double divisor) { return divisor == 0.0 ? 0.0 : numerator / divisor; }

QString withLabel(const QString &number, const QString &label) { return number + QLatin1Char(' ') + label; }

qsizetype countOf(const ReportCardAggregator::KeyValueStore &store, const QString &key)
{
    return store.value(key).size();
}

} // namespace

QString ReportCardAggregator::fileNameOfNode(const XmlNode &node)
{
    if (!node)
        return {};
    return xpathFirstStringValue(node, "/FMPReport/File/@name");
}

void ReportCardAggregator::tagDatumItems(DatumCommon &datum)
{
    for (const BrowserItemList &list : std::as_const(datum.keyValueStore)) {
        for (const BrowserItemPtr &item : list)
            item->detailData.insert(kFileNameTag, datum.fileName);
    }
}

void ReportCardAggregator::tagWithFileName(const BrowserItemPtr &item, const QString &fileName)
{
    if (!item)
        return;
    const QString name = fileName.isEmpty() ? fileNameOfNode(item->xmlNode) : fileName;
    item->detailData.insert(kFileNameTag, name);
}

ReportCardAggregator::KeyValueStore ReportCardAggregator::mergeKeyValueStores(const QList<DatumCommon> &datums)
{
    KeyValueStore merged;
    if (datums.isEmpty())
        return merged;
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
    Dispatch::concurrentForEach(size_t(frame.datums.size()), [&](size_t index) {
        DatumCommon &datum = frame.datums[qsizetype(index)];
        datum.fileName = fileNameOfNode(datum.node);
        perFileStep(datum);
    });
    std::stable_sort(frame.datums.begin(), frame.datums.end(),
        [](const DatumCommon &a, const DatumCommon &b) { return compareComposedScalars(a.fileName, b.fileName) < 0; });
    if (nodes.size() == 1) {
        frame.singleFileNode = nodes.first();
        frame.singleFileName = fileNameOfNode(nodes.first());
    }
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

// What the five builders share: value, aggregate item and, with several
// files, one tooltip line per file whose detail `fileDetail` gives.
ReportCardAggregator::Row builtRow(const ReportCardAggregator &aggregator, const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query,
    const ReportCardAggregator::KeyValueStore &mergedStore, const QList<ReportCardAggregator::DatumCommon> &datums,
    const QString &detail, const QString &tooltipHelpText, const std::optional<QString> &singleFileName,
    const std::function<QString(const ReportCardAggregator::DatumCommon &)> &fileDetail)
{
    const BrowserItemList children = mergedStore.value(id);
    ReportCardAggregator::Row row { title, id, aggregator.basicNumberFormatter0.format(children.size()), detail,
        tooltipHelpText, {}, aggregator.makeAggregateItem(itemName, id, query, singleFileNode, children) };
    if (!singleFileName) {
        for (const auto &datum : datums) {
            row.tooltipRows.append({ datum.fileName,
                aggregator.basicNumberFormatter0.format(datum.keyValueStore.value(id).size()), fileDetail(datum) });
        }
    }
    return row;
}

} // namespace

ReportCardAggregator::Row ReportCardAggregator::buildCountRow(const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query, const KeyValueStore &mergedStore,
    const QList<DatumCommon> &datums, const QString &tooltipHelpText, const QString &detailLabel,
    const std::optional<QString> &singleFileName) const
{
    const double value = quotient(double(countOf(mergedStore, id)), double(datums.size()));
    return builtRow(*this, title, id, itemName, singleFileNode, query, mergedStore, datums,
        withLabel(basicNumberFormatter2.format(value), detailLabel), tooltipHelpText, singleFileName,
        [](const DatumCommon &) { return QString(); });
}

ReportCardAggregator::Row ReportCardAggregator::buildPercentRow(const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query, const KeyValueStore &mergedStore,
    const QList<DatumCommon> &datums, const QString &denominatorKey, const QString &tooltipHelpText,
    const QString &detailLabel, const std::optional<QString> &singleFileName) const
{
    const double value = quotient(double(countOf(mergedStore, id)), double(countOf(mergedStore, denominatorKey)));
    return builtRow(*this, title, id, itemName, singleFileNode, query, mergedStore, datums,
        withLabel(percentNumberFormatter2.format(value), detailLabel), tooltipHelpText, singleFileName,
        [&](const DatumCommon &datum) {
            const qsizetype divisor = countOf(datum.keyValueStore, denominatorKey);
            if (divisor == 0)
                return QString();
            return withLabel(percentNumberFormatter2.format(double(countOf(datum.keyValueStore, id)) / double(divisor)),
                detailLabel);
        });
}

ReportCardAggregator::Row ReportCardAggregator::buildRatioRow(const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query, const KeyValueStore &mergedStore,
    const QList<DatumCommon> &datums, const QString &denominatorKey, const QString &tooltipHelpText,
    const QString &detailLabel, const std::optional<QString> &singleFileName) const
{
    const double value = quotient(double(countOf(mergedStore, id)), double(countOf(mergedStore, denominatorKey)));
    return builtRow(*this, title, id, itemName, singleFileNode, query, mergedStore, datums,
        withLabel(basicNumberFormatter2.format(value), detailLabel), tooltipHelpText, singleFileName,
        [&](const DatumCommon &datum) {
            const qsizetype divisor = countOf(datum.keyValueStore, denominatorKey);
            if (divisor == 0)
                return QString();
            return withLabel(
                basicNumberFormatter2.format(double(countOf(datum.keyValueStore, id)) / double(divisor)), detailLabel);
        });
}

ReportCardAggregator::Row ReportCardAggregator::buildInverseRatioRow(const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query, const KeyValueStore &mergedStore,
    const QList<DatumCommon> &datums, const QString &numeratorKey, const QString &tooltipHelpText,
    const QString &detailLabel, const std::optional<QString> &singleFileName) const
{
    const double value = quotient(double(countOf(mergedStore, numeratorKey)), double(countOf(mergedStore, id)));
    return builtRow(*this, title, id, itemName, singleFileNode, query, mergedStore, datums,
        withLabel(basicNumberFormatter2.format(value), detailLabel), tooltipHelpText, singleFileName,
        [&](const DatumCommon &datum) {
            const qsizetype divisor = countOf(datum.keyValueStore, id);
            if (divisor == 0)
                return QString();
            return withLabel(
                basicNumberFormatter2.format(double(countOf(datum.keyValueStore, numeratorKey)) / double(divisor)),
                detailLabel);
        });
}

ReportCardAggregator::Row ReportCardAggregator::buildFilePercentRow(const QString &title, const QString &id,
    const QString &itemName, const XmlNode &singleFileNode, XMLQueryType query, const KeyValueStore &mergedStore,
    const QList<DatumCommon> &datums, const QString &tooltipHelpText, const QString &detailLabel,
    const std::optional<QString> &singleFileName) const
{
    // Files are told apart by their reports, so two files of one name that
    // both hold items count twice.
    QSet<const void *> files;
    for (const BrowserItemPtr &item : mergedStore.value(id)) {
        if (const void *file = item->xmlNode.documentIdentity())
            files.insert(file);
    }
    const double value = quotient(double(files.size()), double(datums.size()));
    return builtRow(*this, title, id, itemName, singleFileNode, query, mergedStore, datums,
        withLabel(percentNumberFormatter2.format(value), detailLabel), tooltipHelpText, singleFileName,
        [](const DatumCommon &) { return QString(); });
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::countRow(const QString &title, const QString &id,
    const QString &itemName, XMLQueryType query, const QString &tooltipHelpText, const QString &detailLabel) const
{
    return aggregator->buildCountRow(
        title, id, itemName, singleFileNode, query, mergedStore, datums, tooltipHelpText, detailLabel, singleFileName);
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::percentRow(const QString &title, const QString &id,
    const QString &itemName, XMLQueryType query, const QString &denominatorKey, const QString &tooltipHelpText,
    const QString &detailLabel) const
{
    return aggregator->buildPercentRow(title, id, itemName, singleFileNode, query, mergedStore, datums, denominatorKey,
        tooltipHelpText, detailLabel, singleFileName);
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::ratioRow(const QString &title, const QString &id,
    const QString &itemName, XMLQueryType query, const QString &denominatorKey, const QString &tooltipHelpText,
    const QString &detailLabel) const
{
    return aggregator->buildRatioRow(title, id, itemName, singleFileNode, query, mergedStore, datums, denominatorKey,
        tooltipHelpText, detailLabel, singleFileName);
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::inverseRatioRow(const QString &title, const QString &id,
    const QString &itemName, XMLQueryType query, const QString &numeratorKey, const QString &tooltipHelpText,
    const QString &detailLabel) const
{
    return aggregator->buildInverseRatioRow(title, id, itemName, singleFileNode, query, mergedStore, datums,
        numeratorKey, tooltipHelpText, detailLabel, singleFileName);
}

ReportCardAggregator::Row ReportCardAggregator::BlockFrame::filePercentRow(const QString &title, const QString &id,
    const QString &itemName, XMLQueryType query, const QString &tooltipHelpText, const QString &detailLabel) const
{
    return aggregator->buildFilePercentRow(
        title, id, itemName, singleFileNode, query, mergedStore, datums, tooltipHelpText, detailLabel, singleFileName);
}

BrowserItemPtr ReportCardAggregator::BlockFrame::aggregateItem(
    const QString &itemName, const QString &id, XMLQueryType query, const BrowserItemList &children) const
{
    return aggregator->makeAggregateItem(itemName, id, query, singleFileNode, children);
}

} // namespace vantrel
