/*
 * Answers browser queries about one element: what it refers to (sub-references), where it sits
 * (hierarchies) and what refers to it (references). elementReferenceQuery tries the XPath
 * sub-reference lists first, then the field-reference kinds, then a switch on the code. The
 * references case goes to referencesOfElement, which branches on the element's name. Layout,
 * script and value-list searches combine hits in this report with hits from other reports. Style
 * lists and cross-file lists have each item stamped with its report's file name.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "detail/layoutdetaildata.h"
#include "model/querytypepresentation.h"
#include "platform/logging.h"
#include "query/references/referenceindex.h"
#include "query/references/referencesupport.h"

#include <algorithm>

namespace vantrel {

namespace {

using Q = XMLQueryType;

// Detail key under which an item carries the file name of its report.
const QString kAggregateFileNameKey = QStringLiteral("AGGREGATE_FileName");

// Ancestor queries return the outermost element first; reversing them puts the nearest first.
XmlNodeList reversed(XmlNodeList nodes)
{
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// Drops every node equal to the element itself, so an element never lists itself as a reference.
XmlNodeList withoutNode(const XmlNodeList &nodes, const XmlNode &excluded)
{
    XmlNodeList kept;
    kept.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        if (node != excluded)
            kept.append(node);
    }
    return kept;
}

void stampFileNames(const BrowserItemList &items)
{
    // Long lists come from few reports: each report's name is read once.
    const XmlDocumentData *lastDocument = nullptr;
    QString lastFileName;
    for (const BrowserItemPtr &item : items) {
        // The detail data is moved out, edited and handed back through setDetailData rather than
        // changed in place.
        DetailData data = std::move(item->detailData);
        if (item->xmlNode.isNull()) {
            // An item without a node loses any file name left from earlier.
            data.remove(kAggregateFileNameKey);
        } else {
            // Only a change of document between consecutive items triggers a new lookup; items
            // that alternate between documents reread the name each time.
            if (!lastDocument || item->xmlNode.documentIdentity() != lastDocument) {
                lastFileName = reportFileName(item->xmlNode);
                lastDocument = item->xmlNode.documentIdentity();
            }
            data.insert(kAggregateFileNameKey, lastFileName);
        }
        item->setDetailData(std::move(data));
    }
}

// The console line used when a node or code has no reference query.
QString unimplementedReferencesLine(const char *reason)
{
    const QString arrow = arrowGlyph(DisplayArrows::BasicRight);
    return QStringLiteral("UNIMPLEMENTED .REFERENCES PULL ") + arrow
        + QStringLiteral(" CODE: references - see QueryController ") + arrow
        + QStringLiteral(" childrenForBrowserItem() - ") + QLatin1String(reason);
}

// The XPath of each sub-reference list: what the element refers to.
const char *subReferencesXPath(XMLQueryType code)
{
    switch (code) {
    case Q::layoutObject_SubReferences:
        // Objects inside ParameterValues are left out.
        return ".//Field | .//Script | .//Theme | .//ValueList | .//Layout | .//PrivilegeSet | "
               ".//Object[not(parent::ParameterValues)]";
    case Q::step_SubReferences:
        return ".//Field | .//Script | .//Theme | .//ValueList | .//Layout | .//PrivilegeSet";
    case Q::relationship_SubReferences:
        return ".//Field | .//ValueList";
    case Q::script_SubReferences:
        // Only steps whose enable attribute is True contribute, so disabled steps add no
        // sub-references.
        return "./StepList/Step[@enable='True']//Field | ./StepList/Step[@enable='True']//Script | "
               "./StepList/Step[@enable='True']//Theme | ./StepList/Step[@enable='True']//ValueList | "
               "./StepList/Step[@enable='True']//Layout | ./StepList/Step[@enable='True']//PrivilegeSet";
    case Q::valueList_SubReferences:
        // A value list refers to its fields and, when it is external, to the value list it draws
        // from.
        return ".//Field | ./External/ValueList ";
    case Q::tableFields_SubReferences:
        return ".//Field | .//ValueList";
    case Q::predicate_SubReferences:
        return ".//Field";
    default:
        // Codes without an entry fall through to the other handlers in elementReferenceQuery.
        return nullptr;
    }
}

// The codes that fieldReferenceItems answers.
bool isFieldReferenceKind(XMLQueryType code)
{
    switch (code) {
    case Q::tableFields_OnLayouts:
    case Q::tableFields_LayoutReferences:
    case Q::tableFields_ScriptReferences:
    case Q::tableFields_FieldReferences:
    case Q::tableFields_ValueListReferences:
    case Q::tableFields_RelationshipGraphReferences:
    case Q::tableFields_OtherReferences:
    case Q::tableFields_AllReferences:
        return true;
    default:
        return false;
    }
}

} // namespace

// styleKey is the report file name, //, an id, //, and a style name or the default marker, in the
// form the universal theme style index uses; an unknown key gives no items.
BrowserItemList References::styledObjectItems(const QString &styleKey)
{
    const QMap<QString, XmlNodeList> index = buildUniversalIndexForThemeStyles();
    const XmlNodeList objects = index.value(styleKey);
    BrowserItemList items = m_controller.namedBrowserItemsForNodes(
        m_controller.uniqueNodes(m_controller.owningElementsForReferenceNodes(objects)));
    if (!items.isEmpty())
        m_detail.populateLayoutObjectDetailData(items);
    stampFileNames(items);
    return items;
}

BrowserItemList References::fieldReferenceItems(const XmlNode &field, XMLQueryType code)
{
    const XmlNodeList references = retrieveNodeArrayForFieldReferencesToFieldNode(field, code);
    // A placeholder item stands in when nothing refers to the field.
    if (references.isEmpty())
        return { noFoundItemsBrowserItem() };
    switch (code) {
    case Q::tableFields_OnLayouts: {
        // Hits on layouts are shown as their named owning objects with layout detail filled in.
        BrowserItemList items
            = m_controller.namedBrowserItemsForNodes(m_controller.owningElementsForReferenceNodes(references));
        if (!items.isEmpty())
            m_detail.populateLayoutObjectDetailData(items);
        return items;
    }
    case Q::tableFields_ScriptReferences:
    case Q::tableFields_FieldReferences:
    case Q::tableFields_ValueListReferences:
    case Q::tableFields_RelationshipGraphReferences:
        // These kinds list the reference nodes themselves rather than their owners.
        return m_controller.browserItemsForReferenceNodes(references);
    default:
        // The remaining field kinds list the owning elements.
        return m_controller.browserItemsForOwningElements(references);
    }
}

BrowserItemList References::elementReferenceQuery(const XmlNode &node, XMLQueryType code)
{
    // A code that has a sub-reference XPath never reaches the field or switch handlers.
    if (const char *xpath = subReferencesXPath(code))
        return m_controller.browserItemsForDereferencedNodes(xpathNodes(node, xpath));
    if (isFieldReferenceKind(code))
        return fieldReferenceItems(node, code);

    const QString name = attributeValue(node, "name");
    const QString id = attributeValue(node, "id");
    switch (code) {
    case Q::layoutTableOccurrence:
    case Q::scriptReference:
        // Starts from the node itself and includes every enclosing Object, Layout and Group.
        return m_controller.browserItemsForOwningElements(
            xpathNodes(node, "./ancestor-or-self::Object | ./ancestor-or-self::Layout | ./ancestor-or-self::Group"));
    case Q::layoutObject_Hierarchy:
        // Ancestors only, nearest first.
        return m_controller.browserItemsForOwningElements(
            reversed(xpathNodes(node, "./ancestor::Object | ./ancestor::Layout | ./ancestor::Group")));
    case Q::step_Hierarchy:
        return m_controller.browserItemsForOwningElements(
            reversed(xpathNodes(node, "./ancestor-or-self::Script | ./ancestor-or-self::Group")));
    case Q::predicate_Hierarchy:
        return m_controller.browserItemsForNodes(
            reversed(xpathNodes(node, "./ancestor::Relationship")), Q::relationship);
    case Q::tableSpecificTableOccurrences: {
        // Occurrences in this report are matched by base table name only; those in other reports
        // must also match the id.
        XmlNodeList occurrences = xpathNodes(node,
            QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table[") + attributeEquals("baseTable", name)
                + QLatin1Char(']'));
        // Other reports' occurrences come after this report's.
        occurrences.append(tableOccurrencesForBaseTable(reportFileName(node), name, id));
        return m_controller.browserItemsForNodes(occurrences, Q::tableOccurrence);
    }
    case Q::tableOccurrenceRelationships:
        // Relationships that have the occurrence on either side.
        return m_controller.browserItemsForReferenceNodes(m_controller.owningElementsForReferenceNodes(xpathNodes(node,
            QStringLiteral("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/LeftTable[")
                + attributeEquals("name", name)
                + QStringLiteral("] | /FMPReport/File/RelationshipGraph/RelationshipList/Relationship/RightTable[")
                + attributeEquals("name", name) + QLatin1Char(']'))));
    case Q::fileReference:
        // Every FileReference with the same id anywhere in the report except this one, shown
        // through its owner.
        return m_controller.browserItemsForOwningElements(withoutNode(
            xpathNodes(node, QStringLiteral("//FileReference[") + attributeEquals("id", id) + QLatin1Char(']')), node));
    case Q::reference:
    case Q::fieldReference:
        // These codes have no reference list and give an empty result.
        return {};
    case Q::referencesDefault:
        // The key is built from this node's id and the default-style marker, in the form
        // styledObjectItems expects.
        return styledObjectItems(
            reportFileName(node) + QStringLiteral("//") + id + QStringLiteral("//") + detail::kDefaultThemeStyleMarker);
    case Q::references:
        return referencesOfElement(node);
    default:
        return childrenUnimplemented(node, code);
    }
}

BrowserItemList References::referencesOfElement(const XmlNode &node)
{
    const QString elementName = node.localName();
    // An element without a local name cannot be matched to a branch, so a to-be-implemented item
    // is returned.
    if (elementName.isEmpty()) {
        qCInfo(lcQuery).noquote() << unimplementedReferencesLine("nodeName could not be derived ");
        return { toBeImplementedBrowserItem(node, QStringLiteral("CHILDREN REFERENCES FOR INVALID NODE")) };
    }
    const QString name = attributeValue(node, "name");
    const QString id = attributeValue(node, "id");
    const QString idName = idAndNamePredicate(id, name);
    const QString fileName = reportFileName(node);

    // Branches are tried by element name in turn, and the first match returns.
    if (node.hasName("Table")) {
        // An occurrence is referred to by any element whose table attribute equals its name, by
        // Table elements with its id and name, and by TableAliasKey text equal to its name.
        return m_controller.ownerBrowserItemsForReferenceNodes(withoutNode(
            xpathNodes(node,
                QStringLiteral("//*[") + attributeEquals("table", name) + QStringLiteral("] | //Table") + idName
                    + QStringLiteral(" | //TableAliasKey[text()=") + xpathLiteral(name) + QLatin1Char(']')),
            node));
    }
    if (node.hasName("Layout")) {
        // A Go to Related Record step that shows the related file's layout
        // names a layout of that file, not this one.
        XmlNodeList local;
        for (const XmlNode &reference : withoutNode(referenceIndexForNode(node)->layoutElements(id, name), node)) {
            // A hit is dropped when a sibling Step with id 74 has its Option state set to True;
            // every other hit stays local.
            if (xpathFirstStringValue(reference, "./../Step[@id='74']/Option/@state") != QLatin1String("True"))
                local.append(reference);
        }
        // Steps in other reports that reach this layout through their data sources.
        const XmlNodeList remote = layoutReferenceNodes(fileName, name, id);
        qCDebug(lcQuery).noquote() << QStringLiteral("Layout References Counts = ") + QString::number(local.size())
                + QStringLiteral(" + ") + QString::number(remote.size());
        // Local hits come first, then remote hits.
        BrowserItemList items = m_controller.browserItemsForOwningElements(local + remote);
        stampFileNames(items);
        return items;
    }
    if (node.hasName("BaseTable")) {
        // Elements carrying both this base table's id and its name, plus BaseTable nodes inside
        // enabled steps with id 182.
        return m_controller.ownerBrowserItemsForReferenceNodes(
            xpathNodes(node,
                QStringLiteral("//*[") + attributeEquals("baseTableId", id) + QStringLiteral(" and ")
                    + attributeEquals("baseTable", name) + QLatin1Char(']'))
            + xpathNodes(node, QStringLiteral("//Step[@enable='True' and @id='182']/BaseTable") + idName));
    }
    if (node.hasName("CustomMenuSet")) {
        // Layouts whose own CustomMenuSet child matches are listed as the layout.
        XmlNodeList parts = xpathNodes(node,
            QStringLiteral("/FMPReport/File/LayoutCatalog//Layout/CustomMenuSet") + idName + QStringLiteral("/.."));
        for (const XmlNode &reference :
            xpathNodes(node, QStringLiteral("/FMPReport/File/LayoutCatalog//CustomMenuSet") + idName)) {
            // For a set placed on a layout object, the nearest enclosing Object is listed; a set
            // placed directly on a layout has no Object ancestor and adds nothing here.
            if (const XmlNode object = xpathFirstNode(reference, "./ancestor::Object[1]"))
                parts.append(object);
        }
        // Scripts using the set follow, then the file's default set.
        parts.append(xpathNodes(node,
            QStringLiteral("/FMPReport/File/ScriptCatalog//CustomMenuSet") + idName
                + QStringLiteral("/ancestor::Script")));
        parts.append(
            xpathNodes(node, QStringLiteral("/FMPReport/File/Options/DefaultCustomMenuSet/CustomMenuSet") + idName));
        BrowserItemList items;
        for (const XmlNode &part : std::as_const(parts)) {
            // Parts that yield no browser item are skipped.
            if (BrowserItemPtr item = m_controller.browserItemForReferenceNode(part))
                items.append(std::move(item));
        }
        return items;
    }
    if (node.hasName("CustomMenu")) {
        // A set is listed when its menu list holds a menu with this id and a menu with this name.
        return m_controller.browserItemsForXPath(node,
            QStringLiteral("/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet[CustomMenuList/CustomMenu/")
                + attributeEquals("id", id) + QStringLiteral(" and CustomMenuList/CustomMenu/")
                + attributeEquals("name", name) + QLatin1Char(']'),
            Q::customMenuSet);
    }
    if (node.hasName("Account")) {
        // An account names its privilege set by name alone.
        return m_controller.browserItemsForXPath(node,
            QStringLiteral("/FMPReport/File/PrivilegesCatalog/PrivilegeSet[")
                + attributeEquals("name", attributeValue(node, "privilegeSet")) + QLatin1Char(']'),
            Q::privilegeSet);
    }
    if (node.hasName("Theme")) {
        // A layout matches only when its Theme child has both this id and this name; both
        // top-level and grouped layouts are searched.
        const QString usesTheme = QStringLiteral("[Theme/") + attributeEquals("id", id) + QStringLiteral(" and Theme/")
            + attributeEquals("name", name) + QLatin1Char(']');
        return m_controller.browserItemsForXPath(node,
            QStringLiteral("/FMPReport/File/LayoutCatalog/Layout") + usesTheme
                + QStringLiteral(" | /FMPReport/File/LayoutCatalog//Group/Layout") + usesTheme,
            Q::layout);
    }
    if (node.hasName("Style")) {
        // The key uses the id of the style's grandparent element between the report name and the
        // style name.
        return styledObjectItems(
            fileName + QStringLiteral("//") + xpathFirstStringValue(node, "./../../@id") + QStringLiteral("//") + name);
    }
    if (node.hasName("ExtendedPrivilege"))
        return m_controller.browserItemsForDereferencedNodes(xpathNodes(node, "./PrivilegeSetList/PrivilegeSet"));
    if (node.hasName("Script")) {
        // The script's own node is removed from the local hits.
        const XmlNodeList local = withoutNode(referenceIndexForNode(node)->scriptReferences(id, name), node);
        const XmlNodeList remote = scriptReferenceNodes(fileName, name, id);
        qCDebug(lcQuery).noquote() << QStringLiteral("Script References Counts = ") + QString::number(local.size())
                + QStringLiteral(" + ") + QString::number(remote.size());
        BrowserItemList items = m_controller.browserItemsForOwningElements(local + remote);
        stampFileNames(items);
        return items;
    }
    if (node.hasName("PrivilegeSet")) {
        // Privilege set references are sought only in layouts, scripts, options and the custom
        // menu catalog.
        const XmlNodeList references = xpathNodes(node,
            QStringLiteral("/FMPReport/File/LayoutCatalog//PrivilegeSet") + idName
                + QStringLiteral(" | /FMPReport/File/ScriptCatalog//PrivilegeSet") + idName
                + QStringLiteral(" | /FMPReport/File/Options//PrivilegeSet") + idName
                + QStringLiteral(" | /FMPReport/File/CustomMenuCatalog//PrivilegeSet") + idName);
        qCDebug(lcQuery).noquote() << QStringLiteral("PrivilegeSet References Counts = ")
                + QString::number(references.size()) + QStringLiteral(" [") + id + QStringLiteral(" -> ") + name
                + QLatin1Char(']');
        return m_controller.browserItemsForOwningElements(references);
    }
    if (node.hasName("ValueList"))
        return valueListReferenceItems(node);
    if (node.hasName("CustomFunction")) {
        // Both the function's name and each CustomFunctionRef chunk's text go through
        // functionNameKey, so both sides are compared in the same form.
        const QString wanted = functionNameKey(name);
        XmlNodeList calls;
        for (const XmlNode &chunk : xpathNodes(node, "/FMPReport/File//Chunk[@type='CustomFunctionRef']")) {
            if (functionNameKey(chunk.stringValue()) == wanted)
                calls.append(chunk);
        }
        return m_controller.browserItemsForOwningElements(calls);
    }
    // Element kinds without a branch yield a to-be-implemented item.
    qCInfo(lcQuery).noquote() << unimplementedReferencesLine("nodeName did not point to a set of instructions ");
    return { toBeImplementedBrowserItem(node, QStringLiteral("CHILDREN REFERENCES UNIMPLEMENTED")) };
}

// Fields, layout objects and sorts of this file that use the value list,
// then the value lists of other files that take their values from it.
BrowserItemList References::valueListReferenceItems(const XmlNode &valueList)
{
    const QString idName = idAndNamePredicate(attributeValue(valueList, "id"), attributeValue(valueList, "name"));
    // Field definitions that use the list are listed as the Field.
    XmlNodeList references = xpathNodes(valueList,
        QStringLiteral("/FMPReport/File/BaseTableCatalog//ValueList") + idName + QStringLiteral("/ancestor::Field"));
    // Layout hits are listed as the nearest enclosing Object.
    references.append(xpathNodes(valueList,
        QStringLiteral("/FMPReport/File/LayoutCatalog//ValueList") + idName + QStringLiteral("/ancestor::Object[1]")));
    // Sort hits keep the ValueList node itself.
    references.append(xpathNodes(valueList, QStringLiteral("//Sort/ValueList") + idName));
    const QMap<QString, XmlNodeList> external = buildUniversalExternalValueListReferenceList();
    // Candidates are value lists of other reports filed under this report's link; only those whose
    // External/ValueList matches this list's id and name are kept.
    for (const XmlNode &candidate : external.value(m_files.fileLinkForNode(valueList))) {
        if (xpathFirstNode(candidate, QStringLiteral("./External/ValueList") + idName))
            references.append(candidate);
    }
    // A placeholder item stands in when nothing uses the list.
    if (references.isEmpty()) {
        qCDebug(lcQuery) << "Found no references to this value list";
        return { noFoundItemsBrowserItem() };
    }
    return m_controller.browserItemsForOwningElements(references);
}

} // namespace vantrel
