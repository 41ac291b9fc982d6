// The Value Lists block: value lists by source, static, remote and dynamic,
// and the dynamic ones that show only related values.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

ReportCardAggregator::BlockPtr ReportCardAggregator::generateValueListsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList lists = resultsFor(K::valueLists, datum);
        auto ofKind = [&lists](XMLQueryType kind) {
            return itemsWhere(lists, [kind](const BrowserItem &list) { return list.code == kind; });
        };
        const BrowserItemList dynamic = ofKind(K::valueListField);
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("valueLists"), lists);
        store.insert(QStringLiteral("staticLists"), ofKind(K::valueList));
        store.insert(QStringLiteral("remoteLists"), ofKind(K::valueListRemote));
        store.insert(QStringLiteral("dynamicLists"), dynamic);
        store.insert(QStringLiteral("dynamicListsRelated"), itemsWhere(dynamic, [](const BrowserItem &list) {
            return list.xmlNode && xpathFirstStringValue(list.xmlNode, "./ShowRelated/@value") == u"True";
        }));
        tagDatumItems(datum);
    });

    const QString help = QStringLiteral(
        "As the count of value lists increases, watch for multiple value lists which fulfill the same function.");
    const QString all = QStringLiteral("valueLists");
    auto block = std::make_shared<Block>(QStringLiteral("Value Lists"));
    block->rows.append(frame.countRow(QStringLiteral("Value List Count"), all, QStringLiteral("Value Lists"),
        K::valueLists, help, QStringLiteral("value lists per file average")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Static"), QStringLiteral("staticLists"),
        QStringLiteral("Static Value Lists"), K::valueList, all, help, QStringLiteral("of value lists are static")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Remote"), QStringLiteral("remoteLists"),
        QStringLiteral("Remote Value Lists"), K::valueListRemote, all, help,
        QStringLiteral("of value lists are remote")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Dynamic"), QStringLiteral("dynamicLists"),
        QStringLiteral("Dynamic Value Lists"), K::valueListField, all, help,
        QStringLiteral("of value lists are dynamic")));
    block->rows.append(frame.percentRow(indentSpaces + indentSpaces + QStringLiteral("Only Related Values"),
        QStringLiteral("dynamicListsRelated"), QStringLiteral("Dynamic Value Lists - Only Related Values"),
        K::valueListField, all, help, QStringLiteral("of value lists are dynamic, filtered by a relationship")));
    return block;
}

} // namespace vantrel
