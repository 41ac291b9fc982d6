#include "query/usage/usage.h"

#include "query/querycontroller.h"

#include "detail/scriptcallingsteps.h"
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "query/usage/usagelists.h"

namespace vantrel {

namespace {

using Q = XMLQueryType;

// Standard steps by name; a comment step only when it says something. The
// comment step is known by its step id: its name is "# (comment)" from
// FileMaker 16 on and "Comment" before.
QString standardStepKey(const XmlNode &step, bool &counted)
{
    counted = !isStepID(attributeValue(step, "id"), kCommentStepID) || !xpathFirstStringValue(step, "./StepText").isEmpty();
    return attributeValue(step, "name");
}

// Plug-in steps by plug-in and step number, whatever they are called.
QString pluginStepKey(const XmlNode &step, bool &counted)
{
    counted = true;
    return attributeValue(step, "source") + QLatin1Char('|') + attributeValue(step, "index");
}

// A plug-in step is named after its first use: the step itself, or the first
// step inside the element that holds it.
QString pluginStepName(const BrowserItemList &uses)
{
    const BrowserItemPtr first = uses.value(0);
    const QString name = first ? xpathFirstStringValue(first->xmlNode, "self::Step/@name | .//Step/@name") : QString();
    return name.isEmpty() ? QStringLiteral("[UNDEFINED]") : name;
}

BrowserItemList stepUsageList(QueryController &controller, const XmlNodeList &nodes, bool plugin)
{
    const bool severalFiles = nodes.size() != 1;
    const char *xpath = "/FMPReport/File//Step[not(@source)]";
    const auto keyOf = plugin ? pluginStepKey : standardStepKey;
    UsageMap usage = collectUsagePerFile(nodes, [&](const XmlNode &fileNode, UsageMap &map) {
        const QString fileName = severalFiles ? usageFileName(fileNode) : QString();
        const XmlNodeList steps = plugin ? elementsInReportFiles(fileNode, "Step", "source") : xpathNodes(fileNode, xpath);
        for (const XmlNode &step : steps) {
            bool counted = false;
            const QString key = keyOf(step, counted);
            if (!counted)
                continue;
            BrowserItemPtr use = controller.browserItemForReferenceNode(step);
            if (!use)
                continue;
            if (severalFiles)
                addAggregateFileName(*use, fileName);
            map.usesOf(key).append(std::move(use));
        }
    });

    const Q code = plugin ? (severalFiles ? Q::pluginScriptStep_AGGREGATE : Q::pluginScriptStep)
                          : (severalFiles ? Q::standardStep_AGGREGATE : Q::standardStep);
    const XmlNode node = severalFiles ? XmlNode() : nodes.first();
    const std::weak_ptr<QueryController> self = controller.weak_from_this();
    BrowserItemList items;
    items.reserve(usage.keys.size());
    for (const QString &key : std::as_const(usage.keys)) {
        const BrowserItemList &uses = usage.uses[key];
        auto item = BrowserItem::create(plugin ? pluginStepName(uses) : key, code, node, self);
        item->setChildren(uses);
        item->setDetailData({ { QStringLiteral("STANDARDSTEP_Appearances"), QString::number(uses.size()) } });
        item->detailsPulled = true;
        items.append(std::move(item));
    }
    sortByCodePointName(items, true);
    return items;
}

} // namespace

BrowserItemList Usage::buildBrowserItemListForStandardScriptSteps(const XmlNodeList &nodes)
{
    return stepUsageList(m_controller, nodes, false);
}

BrowserItemList Usage::buildBrowserItemListForPluginScriptSteps(const XmlNodeList &nodes)
{
    return stepUsageList(m_controller, nodes, true);
}

} // namespace vantrel
