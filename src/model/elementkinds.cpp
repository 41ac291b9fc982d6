/*
 * Classifies a DDR element into an XMLQueryType. queryTypeForNode tests the element's name in a
 * fixed order. For most catalog names the element counts only when its parent is the matching
 * catalog; otherwise it is a plain reference. Object, Field and ValueList elements are refined by
 * attributes or children. Layout objects go through layoutObjectQueryType, and external objects
 * are split by their ExternalObj typeID. Fields go through fieldTypeName and then
 * fieldTypeQueryType, which maps external (ESS) types to their shadow kinds.
 */
#include "elementkinds.h"

#include "model/elementtypetexts.h"
#include "model/rawxml.h"
#include "model/xpathhelpers.h"

#include <libxml/tree.h>

#include <array>
#include <utility>

namespace vantrel {

namespace {

using K = XMLQueryType;

bool parentNamed(const XmlNode &node, const char *name)
{
    // As nearestAncestor(node).hasName(name), without a handle for the parent.
    const _xmlNode *raw = node.raw();
    // A null node or the document node never counts as having a named parent, so the check looks
    // only at real parents.
    if (!raw || raw->type == XML_DOCUMENT_NODE)
        return false;
    return rawxml::namedWithoutNamespace(raw->parent, name);
}

bool hasAncestorOrSelfNamed(const XmlNode &node, const char *name)
{
    // The node itself is tested first. The walk ends at the first non-element, which is the
    // document node above the root.
    for (XmlNode n = node; n && n.isElement(); n = nearestAncestor(n)) {
        if (n.hasName(name))
            return true;
    }
    return false;
}

bool hasAncestorNamed(const XmlNode &node, const char *name)
{
    // Starting from the nearest ancestor leaves the node itself out of the test.
    return hasAncestorOrSelfNamed(nearestAncestor(node), name);
}

XMLQueryType layoutObjectKind(const XmlNode &node)
{
    // Only ExternalObject needs a further look at the children. Every other type attribute, known
    // or not, is settled by the table.
    const XMLQueryType kind = layoutObjectQueryType(attributeValue(node, "type"));
    if (kind != K::layoutObjectExternalObject)
        return kind;
    // Only the first typeID counts. A missing ExternalObj gives the empty text and so
    // layoutObjectOther.
    const QString typeID = xpathFirstStringValue(node, "./ExternalObj/@typeID");
    if (typeID == QLatin1String("WEBV"))
        return K::layoutObjectWebViewer;
    if (typeID == QLatin1String("CHRT"))
        return K::layoutObjectChart;
    return K::layoutObjectOther;
}

XMLQueryType valueListKind(const XmlNode &node)
{
    // A missing Source element, or one with any other value, gives the plain valueList kind.
    const QString source = xpathFirstStringValue(node, "./Source/@value");
    if (source == QLatin1String("Field"))
        return K::valueListField;
    if (source == QLatin1String("External"))
        return K::valueListRemote;
    return K::valueList;
}

XMLQueryType plainFieldKind(const QString &typeText)
{
    // Both spellings, TimeStamp and Timestamp, map to the same kind. Unmatched text gives
    // undefined, which fieldTypeQueryType takes as the cue to try the ESS form.
    static const std::array<std::pair<QLatin1String, XMLQueryType>, 9> kinds{{
        {QLatin1String("Text"), K::tableFieldText},
        {QLatin1String("Number"), K::tableFieldNumber},
        {QLatin1String("Date"), K::tableFieldDate},
        {QLatin1String("Time"), K::tableFieldTime},
        {QLatin1String("TimeStamp"), K::tableFieldTimeStamp},
        {QLatin1String("Timestamp"), K::tableFieldTimeStamp},
        {QLatin1String("Calculation"), K::tableFieldCalculation},
        {QLatin1String("Summary"), K::tableFieldSummary},
        {QLatin1String("Container"), K::tableFieldContainer},
    }};
    for (const auto &[text, kind] : kinds) {
        if (typeText == text)
            return kind;
    }
    return K::undefined;
}

XMLQueryType shadowOf(XMLQueryType kind)
{
    // Any kind without a shadow counterpart, undefined included, gives undefined.
    switch (kind) {
    case K::tableFieldText: return K::tableFieldTextSHADOW;
    case K::tableFieldNumber: return K::tableFieldNumberSHADOW;
    case K::tableFieldDate: return K::tableFieldDateSHADOW;
    case K::tableFieldTime: return K::tableFieldTimeSHADOW;
    case K::tableFieldTimeStamp: return K::tableFieldTimeStampSHADOW;
    case K::tableFieldCalculation: return K::tableFieldCalculationSHADOW;
    case K::tableFieldSummary: return K::tableFieldSummarySHADOW;
    case K::tableFieldContainer: return K::tableFieldContainerSHADOW;
    default: return K::undefined;
    }
}

bool isWindowTriggerName(const XmlNode &node)
{
    return node.hasName("OnFirstWindowOpen") || node.hasName("OnLastWindowClose") || node.hasName("OnWindowOpen")
        || node.hasName("OnWindowClose") || node.hasName("OnFileAVPlayerChange");
}

} // namespace

XMLQueryType layoutObjectQueryType(const QString &typeText)
{
    static const std::array<std::pair<QLatin1String, XMLQueryType>, 18> kinds{{
        {QLatin1String("Field"), K::layoutObjectField},
        {QLatin1String("GroupButton"), K::layoutObjectGroupButton},
        {QLatin1String("Line"), K::layoutObjectLine},
        {QLatin1String("Rect"), K::layoutObjectRect},
        {QLatin1String("RRect"), K::layoutObjectRRect},
        {QLatin1String("Oval"), K::layoutObjectOval},
        {QLatin1String("Text"), K::layoutObjectText},
        {QLatin1String("Portal"), K::layoutObjectPortal},
        {QLatin1String("ExternalObject"), K::layoutObjectExternalObject},
        {QLatin1String("TabControl"), K::layoutObjectTabControl},
        {QLatin1String("TabPanel"), K::layoutObjectTabPanel},
        {QLatin1String("SlideControl"), K::layoutObjectSlideControl},
        {QLatin1String("SlidePanel"), K::layoutObjectSlidePanel},
        {QLatin1String("Button"), K::layoutObjectButtonObj},
        {QLatin1String("Popover"), K::layoutObjectPopover},
        {QLatin1String("PopoverButton"), K::layoutObjectPopoverButton},
        {QLatin1String("ButtonBar"), K::layoutObjectButtonBar},
        {QLatin1String("Graphic"), K::layoutObjectGraphic},
    }};
    for (const auto &[text, kind] : kinds) {
        if (typeText == text)
            return kind;
    }
    return K::layoutObjectOther;
}

XMLQueryType fieldTypeQueryType(const QString &typeText)
{
    const XMLQueryType plain = plainFieldKind(typeText);
    // A plain match is returned at once. Unmatched text without "(ESS)" also stays undefined. For
    // "Number (ESS)", removing " (ESS)" leaves "Number", so the result is tableFieldNumberSHADOW.
    // For "Number(ESS)" the removal finds no space-led marker and changes nothing, so the result
    // is undefined.
    if (plain != K::undefined || !typeText.contains(QLatin1String("(ESS)")))
        return plain;
    return shadowOf(plainFieldKind(QString(typeText).remove(QStringLiteral(" (ESS)"))));
}

XMLQueryType queryTypeForNode(const XmlNode &node)
{
    // Attributes, text nodes and the document node all fall back to reference.
    if (!node.isElement())
        return K::reference;

    if (node.hasName("FMPReport"))
        return K::report;
    // Only a File directly under FMPReport is a file; a File anywhere else is a reference.
    if (node.hasName("File"))
        return parentNamed(node, "FMPReport") ? K::file : K::reference;
    if (node.hasName("BaseTable"))
        return K::table;
    if (node.hasName("Relationship"))
        return K::relationship;
    if (node.hasName("Object"))
        return layoutObjectKind(node);
    if (node.hasName("Field")) {
        if (!parentNamed(node, "FieldCatalog"))
            return K::reference;
        // The kind comes from the same display text that fieldTypeName builds. For example,
        // dataType Binary with fieldType Normal gives "Container", and so tableFieldContainer.
        return fieldTypeQueryType(fieldTypeName(attributeValue(node, "dataType"), attributeValue(node, "fieldType")));
    }
    if (node.hasName("FileReference") || node.hasName("OdbcDataSource"))
        return parentNamed(node, "ExternalDataSourcesCatalog") ? K::fileReference : K::reference;
    if (node.hasName("Table"))
        return parentNamed(node, "TableList") ? K::tableOccurrence : K::reference;
    if (node.hasName("CustomFunction"))
        return parentNamed(node, "CustomFunctionCatalog") ? K::customFunction : K::reference;
    if (node.hasName("PrivilegeSet"))
        return parentNamed(node, "PrivilegesCatalog") ? K::privilegeSet : K::reference;
    if (node.hasName("ExtendedPrivilege"))
        return parentNamed(node, "ExtendedPrivilegeCatalog") ? K::extendedPrivilege : K::reference;
    if (node.hasName("ValueList"))
        return parentNamed(node, "ValueListCatalog") ? valueListKind(node) : K::reference;
    if (node.hasName("Step"))
        return parentNamed(node, "StepList") ? K::step : K::reference;
    // A Group is never a reference. It is a script folder when a ScriptCatalog lies above it, and
    // a layout folder otherwise.
    if (node.hasName("Group"))
        return hasAncestorOrSelfNamed(node, "ScriptCatalog") ? K::scriptGroup : K::layoutGroup;
    if (node.hasName("Script")) {
        if (!parentNamed(node, "ScriptCatalog") && !parentNamed(node, "Group"))
            return K::reference;
        // A name of a single hyphen marks a separator entry rather than a real script.
        return attributeValue(node, "name") == QLatin1String("-") ? K::scriptSeparator : K::script;
    }
    if (node.hasName("Layout")) {
        if (!parentNamed(node, "LayoutCatalog") && !parentNamed(node, "Group"))
            return K::reference;
        return attributeValue(node, "name") == QLatin1String("-") ? K::layoutSeparator : K::layout;
    }
    if (node.hasName("Trigger")) {
        // Object is tested before Layout. A trigger on an object inside a layout is therefore a
        // layout-object trigger, not a layout trigger.
        if (hasAncestorNamed(node, "Object"))
            return K::layoutObjectTrigger;
        return hasAncestorNamed(node, "Layout") ? K::layoutTrigger : K::reference;
    }
    if (node.hasName("MenuItem"))
        return K::menuItem;
    if (node.hasName("CustomMenu"))
        return K::customMenu;
    // Window trigger elements are listed as file options whatever their parent is.
    if (isWindowTriggerName(node))
        return K::optionReference;
    if (node.hasName("Account"))
        return parentNamed(node, "AccountCatalog") ? K::account : K::reference;
    if (node.hasName("Theme"))
        return parentNamed(node, "ThemeCatalog") ? K::theme : K::reference;
    return K::reference;
}

} // namespace vantrel
