/*
 * Answers the browser queries under a TopCallStats log item from the lines held by the
 * controller's TopCallStatsProvider. topCallStatsQuery switches on the query code: the log item
 * gets one child per view, the flat and sample views are built directly, and the element view goes
 * to topCallStatsElementItems. Every other code is matched against kValueGroupings. Group items
 * are always created first, then filled in parallel by fillGroups, with each worker touching only
 * its own item and line list.
 */
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"
#include "topcallstats/topcallstatsprovider.h"

// The lists under a TopCallStats log item: every line, the lines grouped by a
// field, and the DDR elements the log's targets name, each with its lines.

namespace vantrel {

namespace {

using K = XMLQueryType;

// The name of a group whose key is empty: such a group is kept, not dropped.
const QString kEmptyGroupName = QStringLiteral("[EMPTY]");

// Example: an empty client name gives a group named "[EMPTY]".
QString groupName(const QString &key) { return key.isEmpty() ? kEmptyGroupName : key; }

// collection is the code that selects the grouping, field is the line field grouped on, and group
// is the code each group item carries.
struct ValueGrouping {
    K collection;
    TCSUniqueValuesKey field;
    K group;
};

// The groupings by distinct value. Targets group by value too: each distinct
// readable target is one group, in sorted order, as sorting the lines by it
// and cutting runs would give.
constexpr ValueGrouping kValueGroupings[] = {
    { K::topCallStatsLogCollection_Operation, TCSUniqueValuesKey::operation, K::topCallStatsLogGroup_Operation },
    { K::topCallStatsLogCollection_UserName, TCSUniqueValuesKey::clientUser, K::topCallStatsLogGroup_UserName },
    { K::topCallStatsLogCollection_Machine, TCSUniqueValuesKey::clientMachine, K::topCallStatsLogGroup_Machine },
    { K::topCallStatsLogCollection_IPAddress, TCSUniqueValuesKey::clientIP, K::topCallStatsLogGroup_IPAddress },
    { K::topCallStatsLogCollection_Client, TCSUniqueValuesKey::clientName, K::topCallStatsLogGroup_Client },
    { K::topCallStatsLogCollection_Target, TCSUniqueValuesKey::targetRemapped, K::topCallStatsLogGroup_Target },
};

// Sets a group's children to one item per line and its detail data to figures over those lines.
void fillGroup(BrowserItem &item, const TopCallStatsLineList &lines, const std::weak_ptr<QueryController> &self)
{
    item.setChildren(TopCallStatsProvider::browserItemsForLines(lines, self));
    item.setDetailData(topCallStatsGroupDetailData(lines));
}

// items and lines are index-aligned: item i gets lines[i]. lines must hold at least as many
// entries as items.
void fillGroups(const BrowserItemList &items, const std::vector<TopCallStatsLineList> &lines,
    const std::weak_ptr<QueryController> &self)
{
    Dispatch::concurrentForEach(
        size_t(items.size()), [&](size_t i) { fillGroup(*items.at(qsizetype(i)), lines[i], self); });
}

// The file name of the report that holds the node, or none.
std::optional<QString> reportFileNameIfAny(const XmlNode &node)
{
    // Returns nullopt when the report has no file name attribute, which is distinct from a name
    // that is present but empty.
    const XmlNode name = xpathFirstNode(node, "/FMPReport/File/@name");
    if (name.isNull())
        return std::nullopt;
    return name.stringValue();
}

void setFileName(BrowserItem &item, const std::optional<QString> &fileName)
{
    // With no file name, any earlier value is removed, so a stale name is not kept.
    if (fileName)
        item.detailData.insert(QStringLiteral("AGGREGATE_FileName"), *fileName);
    else
        item.detailData.remove(QStringLiteral("AGGREGATE_FileName"));
}

} // namespace


BrowserItemList QueryController::topCallStatsQuery(const XmlNode &node, XMLQueryType code)
{
    TopCallStatsProvider &provider = topCallStatsProvider();
    const std::weak_ptr<QueryController> self = weak_from_this();
    const TopCallStatsLineList &lines = provider.topCallStatsLines;

    switch (code) {
    case K::topCallStatsLog:
    case K::topCallStatsLog_AGGREGATE: {
        // The array order is the display order of the views.
        static const std::pair<const char *, K> kViews[] = {
            { "TopCallStats.log Remapped", K::topCallStatsLogCollection_Flat },
            { "By Sample Period", K::topCallStatsLogCollection_Sample },
            { "By Operation", K::topCallStatsLogCollection_Operation },
            { "By User Name", K::topCallStatsLogCollection_UserName },
            { "By IP Address", K::topCallStatsLogCollection_IPAddress },
            { "By Machine Name", K::topCallStatsLogCollection_Machine },
            { "By Client Name", K::topCallStatsLogCollection_Client },
            { "By Target", K::topCallStatsLogCollection_Target },
            { "By FileMaker Pro Element", K::topCallStatsLogCollection_Element },
        };
        BrowserItemList items;
        for (const auto &[name, kind] : kViews)
            items.append(BrowserItem::create(QString::fromUtf8(name), kind, node, self));
        // kViews is never empty, so first() is valid. The flat view's item carries the figures
        // over all lines.
        items.first()->setDetailData(topCallStatsGroupDetailData(lines));
        return items;
    }
    case K::topCallStatsLogCollection_Flat:
        return TopCallStatsProvider::browserItemsForLines(lines, self);
    case K::topCallStatsLogCollection_Sample: {
        // Runs of equal sampling periods in log order; a period met again
        // later is a group of its own.
        BrowserItemList items;
        std::vector<TopCallStatsLineList> groups;
        for (TopCallStatsLine *line : lines) {
            // A new group starts whenever the period changes. Example: periods A, A, B, A give
            // three groups, A (2 lines), B (1) and A (1).
            if (groups.empty() || line->timestampId != groups.back().first()->timestampId) {
                const QString name = groupName(line->timestampString());
                items.append(BrowserItem::create(
                    name, name, K::topCallStatsLogGroup_Sample, XmlNode(), self, BrowserItemList()));
                groups.emplace_back();
            }
            groups.back().append(line);
        }
        fillGroups(items, groups, self);
        return items;
    }
    case K::topCallStatsLogCollection_Element:
        return topCallStatsElementItems();
    default:
        break;
    }

    for (const ValueGrouping &grouping : kValueGroupings) {
        if (grouping.collection != code)
            continue;
        // One pass over the lines puts each in its value's group.
        const std::vector<quint32> values = provider.uniqueValueIdsForKey(grouping.field);
        // groupOf maps a text id to its group index and is sized to the provider's text table.
        // Each id from uniqueValueIdsForKey gets slot i, and every other slot stays -1.
        std::vector<qint32> groupOf(provider.texts().size(), -1);
        QStringList names;
        for (size_t i = 0; i < values.size(); ++i) {
            groupOf[values[i]] = qint32(i);
            names.append(groupName(provider.texts().text(values[i])));
        }
        std::vector<TopCallStatsLineList> groups(values.size());
        // Each line is expected to carry a field id that is among values, so that its groupOf
        // entry is a real group index.
        for (TopCallStatsLine *line : lines)
            groups[size_t(groupOf[topCallStatsFieldId(*line, grouping.field)])].append(line);
        // names follows the order of values, so item i matches groups[i] in fillGroups.
        const BrowserItemList items = browserItemsForTopCallStatsValues(names, self, grouping.group);
        fillGroups(items, groups, self);
        return items;
    }
    return {};
}

BrowserItemList QueryController::topCallStatsElementItems()
{
    TopCallStatsProvider &provider = topCallStatsProvider();
    const std::weak_ptr<QueryController> self = weak_from_this();
    // buildElementMapForLines runs before the parallel loop, so that every linesForElement call
    // inside the workers reads a finished map.
    const BrowserItemList items = browserItemsForOwningElements(provider.flattenTargetMapItems());
    provider.buildElementMapForLines();
    Dispatch::concurrentForEach(size_t(items.size()), [&](size_t i) {
        BrowserItem &item = *items.at(qsizetype(i));
        // An item without a node keeps its detail data as it is and gets no children.
        if (item.xmlNode.isNull())
            return;
        setFileName(item, reportFileNameIfAny(item.xmlNode));
        const TopCallStatsLineList lines = provider.linesForElement(item.xmlNode);
        // Group figures are merged into the item's existing detail data, replacing any keys the
        // two share.
        DetailData data = item.detailData;
        const DetailData group = topCallStatsGroupDetailData(lines);
        for (auto it = group.cbegin(); it != group.cend(); ++it)
            data.insert(it.key(), it.value());
        item.setDetailData(std::move(data));
        // An element with no lines keeps its merged detail data but gets no children, and
        // detailsPulled is left as it was.
        if (lines.isEmpty())
            return;
        // The line items come first, followed by the element's own children.
        BrowserItemList children = TopCallStatsProvider::browserItemsForLines(lines, self);
        children.append(childrenForBrowserItem(item.xmlNode, item.code));
        item.setChildren(std::move(children));
        item.detailsPulled = true;
    });
    return items;
}

// Finds the DDR elements that one log line's target maps to. A line index with no line, or a line
// with no target-map entry, gives a single "nothing found" item.
BrowserItemList QueryController::browserItemsForTopCallStatsLine(qint64 lineIndex)
{
    const TopCallStatsProvider &provider = topCallStatsProvider();
    BrowserItemList items;
    if (const TopCallStatsLine *line = provider.lineForIndex(lineIndex)) {
        if (const auto *mapLine = provider.targetMapLineFor(*line))
            items = browserItemsForOwningElements(mapLine->targetNodes.values());
    }
    if (items.isEmpty()) {
        return { BrowserItem::create(QStringLiteral("No Referenced FileMaker Pro Elements..."), QString(),
            XMLQueryType::nothingfoundindicator, XmlNode(), weak_from_this(), BrowserItemList()) };
    }
    const XmlNode first = items.first()->xmlNode;
    // The first item decides the file name set on every item. If it has no node, the name is
    // removed from all items. If it has a node but its report has no name, an empty name is set on
    // all.
    const std::optional<QString> fileName
        = first.isNull() ? std::nullopt : std::optional<QString>(reportFileNameIfAny(first).value_or(QString()));
    for (const BrowserItemPtr &item : std::as_const(items))
        setFileName(*item, fileName);
    return items;
}

} // namespace vantrel
