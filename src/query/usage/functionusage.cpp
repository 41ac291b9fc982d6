#include "query/usage/usage.h"

#include "query/querycontroller.h"

#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "query/calculations/calculationvocabulary.h"
#include "query/usage/usagelists.h"

namespace vantrel {

namespace {

using Q = XMLQueryType;

// The name under which Get functions are shown: the DDR's own word for Get,
// French before German before the rest.
QString getWord(const UsageMap &usage)
{
    if (usage.uses.contains(QStringLiteral("Obtenir")))
        return QStringLiteral("Obtenir");
    if (usage.uses.contains(QStringLiteral("Hole")))
        return QStringLiteral("Hole");
    return QStringLiteral("Get");
}

const CalculationNameSet &getParameterSet(const QString &word)
{
    if (word == QLatin1String("Obtenir"))
        return frenchGetParameterNames();
    if (word == QLatin1String("Hole"))
        return germanGetParameterNames();
    return getParameterNames();
}

} // namespace

// One use item per calculation, shared by every function it calls (once per
// call); the files are read in parallel and joined in input order.
std::pair<BrowserItemList, BrowserItemList> Usage::buildBrowserItemListForFunctions(
    const XmlNodeList &nodes, bool pluginsOnly)
{
    const bool severalFiles = nodes.size() != 1;
    const CalculationNameSet &standard = allStandardFunctionNames();
    // Without the standard list only plug-in calls need their uses; the two
    // words for Get are kept, as they decide how Get functions are named.
    const auto wanted = [&](const QString &key) {
        return !pluginsOnly || !standard.contains(key) || key == QLatin1String("Obtenir")
            || key == QLatin1String("Hole");
    };
    const UsageMap usage = collectUsagePerFile(nodes, [&](const XmlNode &fileNode, UsageMap &map) {
        const QString fileName = severalFiles ? usageFileName(fileNode) : QString();
        for (const XmlNode &calculation : elementsBelow(fileNode.document().node(), "DisplayCalculation")) {
            QStringList keys;
            for (const XmlNode &chunk : chunksBelow(calculation, { "FunctionRef" })) {
                const QString key = chunk.stringValue().trimmed();
                if (!key.startsWith(QLatin1String("//")) && wanted(key))
                    keys.append(key);
            }
            if (keys.isEmpty())
                continue;
            const XmlNodeList owners = m_controller.owningElementsForReferenceNodes({ calculation });
            if (owners.isEmpty())
                continue;
            const BrowserItemPtr use = m_controller.browserItemForReferenceNode(owners.first());
            if (!use)
                continue;
            if (severalFiles)
                addAggregateFileName(*use, fileName);
            for (const QString &key : std::as_const(keys))
                map.usesOf(key).append(use);
        }
    });

    const QString word = getWord(usage);
    const CalculationNameSet &parameters = getParameterSet(word);
    const Q code = severalFiles ? Q::standardFunction_AGGREGATE : Q::standardFunction;
    const XmlNode node = severalFiles ? XmlNode() : nodes.first();
    BrowserItemList standardItems;
    BrowserItemList pluginItems;
    for (const QString &key : usage.keys) {
        const BrowserItemList &uses = usage.uses[key];
        const QString name = parameters.contains(key) ? word + QLatin1Char('(') + key + QLatin1Char(')') : key;
        auto item = BrowserItem::create(name, code, node, m_controller.weak_from_this());
        item->setChildren(uses);
        item->setDetailData({ { QStringLiteral("STANDARDFUNCTION_Appearances"), QString::number(uses.size()) } });
        item->detailsPulled = true;
        (standard.contains(key) ? standardItems : pluginItems).append(std::move(item));
    }
    if (pluginsOnly)
        standardItems.clear();
    for (BrowserItemList *list : { &standardItems, &pluginItems }) {
        sortByCodePointName(*list, true);
        if (list->isEmpty())
            list->append(noFoundItemsBrowserItem());
    }
    return { standardItems, pluginItems };
}

} // namespace vantrel
