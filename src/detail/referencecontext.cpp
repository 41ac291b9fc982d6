/*
 * Turns an XML node's place in its document into readable labels for the reference lists.
 * referenceContextDetail names the node itself from a fixed table of element names.
 * fieldReferenceLocation and fieldReferenceDescription each build the root-first list of ancestor
 * names once. They test it for catalog and container names, then read owner names with XPath.
 * referenceLocation and referenceDescription walk up from the node itself. When no rule matches,
 * the results fall back to "location..." or "description..." plus the ancestor path.
 */
#include "detail/referencecontext.h"

#include "detail/detaildatagenerator.h"
#include "model/elementtypetexts.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Separator placed between two sides of a pair, such as a relationship's two tables or a trigger's
// event and parameter, with a space on each side.
const QString kArrow = u" \u2799 "_s;

// Only element and attribute nodes have a name worth reporting; any other kind gives empty text
// upstream.
bool isNamedNode(const XmlNode &node)
{
    const int kind = node.kind();
    return kind == int(XmlNodeKind::Element) || kind == int(XmlNodeKind::Attribute);
}

// The element names of "ancestor::*", the root element first.
QStringList ancestorNames(const XmlNode &element)
{
    // The walk starts at the nearest ancestor, so the node's own name is never in the list;
    // prepending puts the root first.
    QStringList names;
    for (XmlNode ancestor = nearestAncestor(element); ancestor; ancestor = nearestAncestor(ancestor))
        names.prepend(ancestor.name());
    return names;
}

QString parentName(const XmlNode &node)
{
    const XmlNode parent = nearestAncestor(node);
    return parent ? parent.name() : QString();
}

// Gives 0 when there is no parent.
int parentOrdinal(const XmlNode &node)
{
    const XmlNode parent = nearestAncestor(node);
    return parent ? nodeOrdinal(parent) : 0;
}

// Combines the object's @type with its ExternalObj/@typeID, which may be empty.
QString objectTypeName(const XmlNode &object)
{
    return layoutObjectTypeName(xpathFirstStringValue(object, "./@type"),
                                xpathFirstStringValue(object, "./ExternalObj/@typeID"));
}

QString locationFallback(const QStringList &ancestors)
{
    // Example: ancestors A, B and C give "location...     ( A/B/C )".
    return u"location..."_s + u"     ( "_s + ancestors.join(u'/') + u" )"_s;
}

QString descriptionFallback(const QStringList &ancestors)
{
    return u"description..."_s + u"( "_s + ancestors.join(u'/') + u" )"_s;
}

// Tests run in this order and the first match wins. A reference under both HideCondition and
// ScriptTriggers therefore reads "Hide Condition: ..." followed by that condition's calculation
// text.
QString layoutFieldDescription(const XmlNode &element, const QStringList &ancestors)
{
    if (ancestors.contains(u"HideCondition"_s))
        return u"Hide Condition: "_s + xpathFirstStringValue(element, "ancestor::HideCondition/Calculation");
    if (ancestors.contains(u"ConditionalFormatting"_s))
        return u"Conditional Formatting: "_s + xpathFirstStringValue(element, "ancestor::Condition/Calculation");
    if (ancestors.contains(u"ToolTip"_s))
        return u"Tool Tip: "_s + xpathFirstStringValue(element, "ancestor::ToolTip/Calculation");
    if (ancestors.contains(u"FilterCalc"_s))
        return u"Portal Filter: "_s + xpathFirstStringValue(element, "ancestor::FilterCalc/Calculation");
    if (ancestors.contains(u"SortList"_s))
        return u"Portal Sort"_s;
    if (ancestors.contains(u"ScriptTriggers"_s)) {
        const QString event = xpathFirstStringValue(element, "ancestor::Trigger/@event");
        const QString parameter = xpathFirstStringValue(element, "ancestor::Trigger/TriggerText");
        const QString tail = event + kArrow + parameter;
        // A trigger with no Object among its ancestors belongs to the layout itself.
        if (!ancestors.contains(u"Object"_s))
            return u"Layout Script Trigger Parameter: "_s + tail;
        const XmlNode object = xpathFirstNode(element, "ancestor::Object");
        // Object is in the name list but the XPath lookup found none, so the generic object label
        // is used.
        if (!object)
            return u"Layout Object Script Trigger Parameter: "_s + tail;
        return objectTypeName(object) + u" Script Trigger Parameter: "_s + tail;
    }
    if (ancestors.contains(u"Script"_s))
        return u"Button Script Parameter"_s;
    if (ancestors.contains(u"Step"_s)) {
        const XmlNode step = xpathFirstNode(element, "ancestor::Step");
        if (!step)
            return u"Button Script Step: UNDEFINED"_s;
        return u"Button Script Step: "_s + xpathFirstStringValue(step, "./StepText");
    }
    if (ancestors.contains(u"FieldObj"_s))
        return u"Field on Layout"_s;
    // Merge-field text is all Data runs of the object's character styles joined together, with
    // line breaks stripped.
    if (ancestors.contains(u"FieldList"_s)) {
        const XmlNode object = xpathFirstNode(element, "ancestor::Object");
        if (!object)
            return u"UNDEFINED MERGE FIELD"_s;
        const QString type = xpathFirstStringValue(object, "./@type");
        QString label;
        if (type == "Button"_L1)
            label = u"Dynamic Button Label"_s;
        else if (type == "Text"_L1)
            label = u"Merge Field"_s;
        else if (type == "Portal"_L1)
            label = u"Field in Portal (may be a duplicate)"_s;
        else
            label = u"NOT YET DEFINED MERGE FIELD"_s;
        // The label is decided by the object's @type; any type other than the three listed gets
        // the not-yet-defined label.
        QString runs;
        for (const XmlNode &data : xpathNodes(object, "./TextObj/CharacterStyleVector/Style/Data"))
            runs += data.stringValue();
        return label + u": "_s + stripLineBreaks(runs);
    }
    return descriptionFallback(ancestors);
}

QString scriptFieldDescription(const XmlNode &element, const QStringList &ancestors)
{
    // indexOf returns the first match in the root-first list, so a smaller position means an outer
    // element.
    const qsizetype stepPosition = ancestors.indexOf(u"Step"_s);
    const qsizetype scriptPosition = ancestors.indexOf(u"Script"_s);
    // Without both a Step and a Script above the reference, the reference is taken to sit in the
    // catalog itself.
    if (stepPosition < 0 || scriptPosition < 0)
        return u"SCRIPT CATALOG"_s;
    // A Step enclosing the Script reports the outer step's text. Otherwise the reference is a
    // parameter inside a step of that script, named by the step's @name.
    if (stepPosition < scriptPosition) {
        const XmlNode step = xpathFirstNode(element, "ancestor::Step");
        if (!step)
            return descriptionFallback(ancestors);
        return u"Script Step: "_s + xpathFirstStringValue(step, "./StepText");
    }
    return u"Script Parameter in "_s + xpathFirstStringValue(element, "ancestor::Step/@name") + u" step"_s;
}

} // namespace

// Null nodes, nodes that are neither element nor attribute, and nameless nodes all give empty
// text. Names missing from the table below come back unchanged, so "Foo" yields "Foo".
QString referenceContextDetail(const XmlNode &element)
{
    if (element.isNull() || !isNamedNode(element))
        return {};
    const QString name = element.name();
    if (name.isEmpty())
        return {};

    if (name == "Object"_L1)
        return u"Layout Object: "_s + objectTypeName(element);
    if (name == "HideCondition"_L1)
        return u"Hide Condition: "_s + stripLineBreaks(xpathFirstStringValue(element, "./DisplayCalculation"));
    if (name == "NumFormat"_L1)
        return u"Number Formatting"_s;
    // The number is the parent's nodeOrdinal, or 0 when there is no parent.
    if (name == "Condition"_L1)
        return u"Conditional Formatting: Item "_s + QString::number(parentOrdinal(element));
    if (name == "Step"_L1) {
        // A step held by a button shows its step text; any other step shows its ordinal.
        if (parentName(element) == "ButtonObj"_L1)
            return u"Button Action: "_s + xpathFirstStringValue(element, "./StepText");
        return u"Script Step: "_s + QString::number(nodeOrdinal(element));
    }
    if (name == "Script"_L1)
        return parentName(element) == "Trigger"_L1 ? u"Script Trigger Script / Parameter"_s : name;
    if (name == "Calculation"_L1)
        return parentName(element) == "Condition"_L1 ? u"Script Trigger Script / Parameter"_s : name;
    if (name == "AutoEnter"_L1)
        return u"Auto-Enter"_s;
    if (name == "ActiveSegmentCalc"_L1)
        return u"Active Segment Calculation"_s;
    if (name == "Data"_L1)
        return u"Text Label"_s;
    if (name == "LabelCalc"_L1)
        return u"Button Label"_s;
    if (name == "PlaceholderText"_L1)
        return u"Placeholder Text"_s;
    if (name == "TriggerText"_L1)
        return u"Script Trigger Script / Parameter"_s;
    if (name == "CustomFunction"_L1)
        return u"Custom Function"_s;
    // Parent and grandparent are taken one at a time so that a missing parent does not lead to a
    // lookup on a null node.
    if (name == "Chunk"_L1) {
        const XmlNode parent = nearestAncestor(element);
        const XmlNode grandparent = parent ? nearestAncestor(parent) : XmlNode();
        // A Chunk two levels under a Condition is numbered by that Condition's parent ordinal, the
        // same as a Condition node.
        if (grandparent && grandparent.name() == "Condition"_L1)
            return u"Conditional Formatting: Item "_s + QString::number(parentOrdinal(grandparent));
        return u"Calculation"_s;
    }
    if (name == "Table"_L1)
        return u"Table Occurrence"_s;
    if (name == "Layout"_L1)
        return parentName(element) == "Step"_L1 ? u"Target Layout"_s : name;
    if (name == "MenuItem"_L1)
        return u"Custom Menu Item"_s;
    if (name == "CustomMenu"_L1)
        return u"Custom Menu"_s;
    return name;
}

// The "location" entry is always empty; only "detail" carries text.
DetailData DetailDataGenerator::referenceContextDetailData(const XmlNode &element) const
{
    DetailData result;
    result.insert(u"detail"_s, referenceContextDetail(element));
    result.insert(u"location"_s, QString());
    return result;
}

// Checks the catalogs in table order and uses the first one found among the ancestors. Example: a
// reference under ScriptCatalog inside a Script named Start yields "Script: Start".
QString fieldReferenceLocation(const XmlNode &element)
{
    const QStringList ancestors = ancestorNames(element);
    struct OwnerRow {
        const char *catalog;
        const char *ownerXPath;
        const char *label;
    };
    // The two rows with a null label build their text in the special cases below; each other row
    // is its label plus the owner's @name.
    static constexpr std::array<OwnerRow, 7> rows{{
        {"ScriptCatalog", "ancestor::Script", "Script: "},
        {"LayoutCatalog", "ancestor::Layout", "Layout: "},
        {"RelationshipGraph", "ancestor::Relationship", nullptr},
        {"BaseTableCatalog", "ancestor::BaseTable", nullptr},
        {"CustomMenuCatalog", "ancestor::CustomMenu", "Custom Menu: "},
        {"PrivilegesCatalog", "ancestor::PrivilegeSet", "Privilege Set: "},
        {"ValueListCatalog", "ancestor::ValueList", "Value List: "},
    }};
    for (const OwnerRow &row : rows) {
        if (!ancestors.contains(QLatin1String(row.catalog)))
            continue;
        const XmlNode owner = xpathFirstNode(element, row.ownerXPath);
        // A catalog without the expected owner element gives the path fallback, and the later rows
        // are not tried.
        if (!owner)
            return locationFallback(ancestors);
        // The rows are compared by catalog text, so a renamed catalog entry must be renamed in
        // these tests too.
        if (qstrcmp(row.catalog, "RelationshipGraph") == 0)
            return u"Relationship: "_s + xpathFirstStringValue(owner, "./LeftTable/@name") + kArrow
                + xpathFirstStringValue(owner, "./RightTable/@name");
        if (qstrcmp(row.catalog, "BaseTableCatalog") == 0) {
            // A base-table reference needs the enclosing Field as well, giving "Field Definitions:
            // Table::Field".
            const XmlNode field = xpathFirstNode(element, "ancestor::Field");
            if (!field)
                return locationFallback(ancestors);
            return u"Field Definitions: "_s + xpathFirstStringValue(owner, "./@name") + u"::"_s
                + xpathFirstStringValue(field, "./@name");
        }
        return QLatin1String(row.label) + xpathFirstStringValue(owner, "./@name");
    }
    return locationFallback(ancestors);
}

// Catalogs are tested in a fixed order: layout, relationship graph, base table, script. The
// container names ValueList, PrivilegeSet and CustomMenu come after them. The first one present
// decides the whole answer.
QString fieldReferenceDescription(const XmlNode &element)
{
    const QStringList ancestors = ancestorNames(element);
    const auto has = [&](const char *name) { return ancestors.contains(QLatin1String(name)); };

    if (has("LayoutCatalog"))
        return layoutFieldDescription(element, ancestors);
    // Within the relationship graph only join predicates and sorts get their own label; anything
    // else gets the path fallback.
    if (has("RelationshipGraph")) {
        if (has("JoinPredicate"))
            return u"Relationship Predicate"_s;
        if (has("Sort"))
            return u"Relationship Sort"_s;
        return descriptionFallback(ancestors);
    }
    // Sub-element tests run in order, so a reference under both AutoEnter and Validation reads
    // "Auto Entry Calculation".
    if (has("BaseTableCatalog")) {
        if (has("AutoEnter"))
            return u"Auto Entry Calculation"_s;
        if (has("Validation"))
            return u"Validation Calculation"_s;
        if (has("SummaryInfo"))
            return u"Summary Specification"_s;
        if (has("Remote"))
            return u"Container Field Remote Storage Path Calculation"_s;
        if (has("DisplayCalculation"))
            return u"Calculation Field Definition"_s;
        return descriptionFallback(ancestors);
    }
    if (has("ScriptCatalog"))
        return scriptFieldDescription(element, ancestors);
    if (has("ValueList"))
        return u"Value List Settings"_s;
    if (has("PrivilegeSet"))
        return u"Privilege Set Settings"_s;
    if (has("CustomMenu"))
        return u"Custom Menu"_s;
    return descriptionFallback(ancestors);
}

// A non-element node, such as an attribute, starts from its nearest ancestor element. Unlike the
// ancestor list above, this path includes the starting element itself.
QString referenceLocation(const XmlNode &element)
{
    QStringList components;
    XmlNode node = element.isElement() ? element : nearestAncestor(element);
    for (; node; node = nearestAncestor(node)) {
        const QString name = xpathFirstStringValue(node, "./@name");
        // Example: a Script named Start inside ScriptCatalog gives
        // ".../ScriptCatalog/Script:Start". Elements without a @name appear by element name alone.
        components.prepend(name.isEmpty() ? node.name() : node.name() + u':' + name);
    }
    return components.join(u'/');
}

// Walks from the node outward and returns the first local name found in the table. A Field inside
// a BaseTable therefore gives "Field", and nothing matching gives empty text.
QString referenceDescription(const XmlNode &element)
{
    static constexpr std::array<QLatin1StringView, 15> owners{
        "Layout"_L1,       "BaseTable"_L1,    "Object"_L1,       "MenuItem"_L1,
        "CustomMenu"_L1,   "CustomMenuSet"_L1, "PrivilegeSet"_L1, "Account"_L1,
        "ExtendedPrivilegeSet"_L1, "Theme"_L1, "Style"_L1,        "Relationship"_L1,
        "Table"_L1,        "Options"_L1,      "Field"_L1};
    XmlNode node = element.isElement() ? element : nearestAncestor(element);
    for (; node; node = nearestAncestor(node)) {
        const QString local = node.localName();
        if (std::find(owners.begin(), owners.end(), local) != owners.end())
            return local;
    }
    return {};
}

} // namespace vantrel
