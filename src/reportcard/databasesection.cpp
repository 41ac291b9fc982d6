// Which part of the database a node lies in, and the element of that part
// that holds it, by walking the node's element ancestors.
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

namespace {

using Section = ReportCardAggregator::DatabaseSection;

struct SectionRule {
    const char *catalog; // an ancestor element of this name decides
    Section section;
    const char *owner; // the owning element's name
    bool innermostOwner; // layout objects nest: the innermost one owns
};

// Tested in this order: a node inside a layout object is an object's even
// though the layout catalog is among its ancestors too. Custom menus are
// recognised both in menu sets and in the menu catalog itself.
constexpr SectionRule kRules[] = {
    { "BaseTableCatalog", Section::field, "Field", false },
    { "StepList", Section::script, "Script", false },
    { "CustomFunctionCatalog", Section::customFunction, "CustomFunction", false },
    { "Object", Section::layoutObject, "Object", true },
    { "LayoutCatalog", Section::layout, "Layout", false },
    { "CustomMenuSetCatalog", Section::menu, "CustomMenu", false },
    { "CustomMenuCatalog", Section::menu, "CustomMenu", false },
    { "PrivilegesCatalog", Section::accessPrivilege, "PrivilegeSet", false },
};

// The node itself when it is an element, then its element ancestors,
// innermost first.
XmlNodeList elementLineage(const XmlNode &node)
{
    XmlNodeList lineage;
    for (XmlNode current = node; current; current = current.parent()) {
        if (current.isElement())
            lineage.append(current);
    }
    return lineage;
}

} // namespace

std::pair<ReportCardAggregator::DatabaseSection, XmlNode> ReportCardAggregator::databaseSectionForNode(
    const XmlNode &node)
{
    if (!node)
        return { Section::undefined, node };
    const XmlNodeList lineage = elementLineage(node);
    for (const SectionRule &rule : kRules) {
        const bool present
            = std::any_of(lineage.cbegin(), lineage.cend(), [&](const XmlNode &e) { return e.hasName(rule.catalog); });
        if (!present)
            continue;
        XmlNode owner;
        for (const XmlNode &element : lineage) {
            if (!element.hasName(rule.owner))
                continue;
            owner = element;
            if (rule.innermostOwner)
                break;
        }
        return { rule.section, owner ? owner : node };
    }
    return { Section::undefined, node };
}

BrowserItemList ReportCardAggregator::contactItemsForSection(
    const BrowserItemList &items, DatabaseSection section, const QMap<DatabaseSection, XmlNodeList> &contactOwners)
{
    if (reportCardCount(items) == 0)
        return {};
    const auto owners = contactOwners.constFind(section);
    if (owners == contactOwners.cend() || owners->isEmpty())
        return {};
    const QSet<XmlNode> ownerSet(owners->cbegin(), owners->cend());
    BrowserItemList selected;
    for (const BrowserItemPtr &item : items) {
        if (item->xmlNode && ownerSet.contains(item->xmlNode))
            selected.append(item);
    }
    return selected;
}

} // namespace vantrel
