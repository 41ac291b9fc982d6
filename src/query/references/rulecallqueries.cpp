/*
 * Answers the reference-browser queries for privilege-set rules, script and custom-function calls,
 * flat script and layout catalogs, and objects nothing refers to. ruleCallAndUnreferencedQuery
 * switches on the query code and hands each case to twoPartList, rulesOfExistingElements,
 * ruleTargetChildren, customFunctionCallItems or unreferencedObjectItems, or straight to the
 * controller. Every helper selects DDR nodes by XPath and turns them into items through
 * m_controller.browserItemsForNodes, which is given the query code the items should carry.
 * Unreferenced objects are found by building a "file//…//name" key per definition and looking it
 * up in a set from the matching buildUniversal…ReferenceSet method, so these keys only match when
 * they have the same layout as the keys in those sets.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "model/customfunctionfamily.h"
#include "model/descendantelements.h"
#include "platform/logging.h"
#include "query/references/referencesupport.h"

namespace vantrel {

namespace {

using Q = XMLQueryType;

// Layouts stand either directly in the catalog or inside a Group at any depth below it, and the
// union covers both; kScriptDefinitions does the same for scripts.
const char *const kLayoutDefinitions
    = "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout";
const char *const kScriptDefinitions
    = "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog//Group/Script";

// The entries of a privilege set's rule list whose element still exists.
XmlNodeList rulesOfExistingElements(const XmlNode &privilegeSet, const char *rules, const char *definitions)
{
    // Only ids are compared. A rule whose id matches any definition is kept even when its name
    // differs. Rules keep their own order, and a repeated rule stays repeated.
    QSet<QString> ids;
    for (const XmlNode &definition : xpathNodes(privilegeSet, definitions))
        ids.insert(attributeValue(definition, "id"));
    XmlNodeList kept;
    for (const XmlNode &rule : xpathNodes(privilegeSet, rules)) {
        if (ids.contains(attributeValue(rule, "id")))
            kept.append(rule);
    }
    return kept;
}

} // namespace

// First-part items always come before second-part items. A part whose XPath finds nothing adds no
// items, so two empty parts give an empty list rather than a placeholder item.
BrowserItemList References::twoPartList(const XmlNode &node, const char *firstXPath, XMLQueryType firstCode,
    const char *secondXPath, XMLQueryType secondCode)
{
    BrowserItemList items;
    const XmlNodeList first = xpathNodes(node, firstXPath);
    if (!first.isEmpty())
        items.append(m_controller.browserItemsForNodes(first, firstCode));
    const XmlNodeList second = xpathNodes(node, secondXPath);
    if (!second.isEmpty())
        items.append(m_controller.browserItemsForNodes(second, secondCode));
    return items;
}

// Resolves a rule to the definition it names by both id and name, then returns that definition's
// children as if it were browsed directly. Example: a layoutRule with id 5 and name "Main" finds
// the first Layout[@id='5' and @name='Main'] in the catalog or any group, and its children are
// built with Q::layout. An unknown code or a missing definition gives an empty list.
BrowserItemList References::ruleTargetChildren(const XmlNode &rule, XMLQueryType code)
{
    const QString idName = idAndNamePredicate(attributeValue(rule, "id"), attributeValue(rule, "name"));
    QString xpath;
    XMLQueryType targetCode = code;
    switch (code) {
    case Q::tableRule:
        xpath = QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable") + idName;
        targetCode = Q::table;
        break;
    case Q::layoutRule:
        xpath = QStringLiteral("/FMPReport/File/LayoutCatalog/Layout") + idName
            + QStringLiteral(" | /FMPReport/File/LayoutCatalog//Group/Layout") + idName;
        targetCode = Q::layout;
        break;
    case Q::scriptRule:
        xpath = QStringLiteral("/FMPReport/File/ScriptCatalog/Script") + idName
            + QStringLiteral(" | /FMPReport/File/ScriptCatalog//Group/Script") + idName;
        targetCode = Q::script;
        break;
    case Q::valueListRule:
        xpath = QStringLiteral("/FMPReport/File/ValueListCatalog/ValueList") + idName;
        targetCode = Q::valueList;
        break;
    default:
        return {};
    }
    // The XPath is absolute, so the rule only serves to reach its document; the first match in
    // document order wins.
    const XmlNode target = xpathFirstNode(rule, xpath);
    return target ? m_controller.batchChildrenForXMLQuery(targetCode, target) : BrowserItemList();
}

BrowserItemList References::customFunctionCallItems(const XmlNode &function, XMLQueryType code)
{
    switch (code) {
    case Q::callsFunctions: {
        // Every function of the file by its compared name, the first of a
        // name winning.
        QHash<QString, XmlNode> functions;
        for (const XmlNode &candidate : xpathNodes(function, "/FMPReport/File/CustomFunctionCatalog/CustomFunction")) {
            const QString key = functionNameKey(attributeValue(candidate, "name"));
            if (!functions.contains(key))
                functions.insert(key, candidate);
        }
        const XmlNodeList chunks = xpathNodes(function, "./DisplayCalculation/Chunk[@type='CustomFunctionRef']");
        qCDebug(lcQuery).noquote() << QStringLiteral("found calls: ") + QString::number(chunks.size());
        XmlNodeList called;
        for (const XmlNode &chunk : chunks) {
            const QString text = chunk.stringValue();
            // An empty chunk text is skipped, so no lookup is made with an empty key.
            if (text.isEmpty())
                continue;
            if (const XmlNode found = functions.value(functionNameKey(text)))
                called.append(found);
        }
        // uniqueNodes collapses repeated calls, so each called function is shown once however many
        // times it is called.
        return m_controller.browserItemsForNodes(m_controller.uniqueNodes(called), Q::customFunction);
    }
    case Q::calledByFunctions: {
        const QString wanted = functionNameKey(attributeValue(function, "name"));
        XmlNodeList callers;
        // Scans every CustomFunctionRef chunk of every function in the file. "../.." climbs from
        // the Chunk through DisplayCalculation to the calling CustomFunction. A function that
        // calls itself therefore lists itself among its callers.
        for (const XmlNode &chunk : xpathNodes(function,
                 "/FMPReport/File/CustomFunctionCatalog/CustomFunction/DisplayCalculation/"
                 "Chunk[@type='CustomFunctionRef']")) {
            if (functionNameKey(chunk.stringValue()) == wanted) {
                if (const XmlNode caller = xpathFirstNode(chunk, "../.."))
                    callers.append(caller);
            }
        }
        return m_controller.browserItemsForNodes(m_controller.uniqueNodes(callers), Q::customFunction);
    }
    case Q::familyFunctions:
        return m_controller.browserItemsForNodes(customFunctionFamilyNodes(function), Q::customFunction);
    default:
        return {};
    }
}

// Any code without a case here falls through to childrenUnimplemented.
BrowserItemList References::ruleCallAndUnreferencedQuery(const XmlNode &node, XMLQueryType code)
{
    switch (code) {
    // Triggers on the layout itself come first, then triggers on its objects. Objects nested under
    // ParameterValues are left out.
    case Q::layoutTriggers:
        return twoPartList(node, "./ScriptTriggers/Trigger", Q::layoutTrigger,
            ".//Object[not(parent::ParameterValues)]/ScriptTriggers/Trigger", Q::layoutObjectTrigger);
    // Both paths are absolute, so the list is the same for any node of the same report. Inbound
    // authorizations come before outbound ones.
    case Q::authorizedFileAccess:
        return twoPartList(node, "/FMPReport/File/AuthFileCatalog/Inbound/InboundAuthorization",
            Q::inboundAuthorization, "/FMPReport/File/AuthFileCatalog/Outbound/OutboundAuthorization",
            Q::outboundAuthorization);
    case Q::layoutRules:
        return m_controller.browserItemsForNodes(
            rulesOfExistingElements(node, "./Layouts/LayoutList/Layout", kLayoutDefinitions), Q::layoutRule);
    case Q::scriptRules:
        return m_controller.browserItemsForNodes(
            rulesOfExistingElements(node, "./Scripts/ScriptList/Script", kScriptDefinitions), Q::scriptRule);
    case Q::tableRule:
    case Q::layoutRule:
    case Q::scriptRule:
    case Q::valueListRule:
        return ruleTargetChildren(node, code);
    // Matches extended privileges whose PrivilegeSetList holds this set's id; only the id is
    // compared. "/../.." climbs from the PrivilegeSet through PrivilegeSetList to the
    // ExtendedPrivilege.
    case Q::privilegeSetExtendedPrivileges:
        return m_controller.browserItemsForXPath(node,
            QStringLiteral("/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege/PrivilegeSetList/PrivilegeSet[")
                + attributeEquals("id", attributeValue(node, "id")) + QStringLiteral("]/../.."),
            Q::extendedPrivilege);
    // Only Script references in enabled steps count. The controller dereferences each reference to
    // the script it names.
    case Q::callsScripts:
        return m_controller.browserItemsForDereferencedNodes(
            xpathNodes(node, "./StepList/Step[@enable='True']/Script"));
    case Q::callsFunctions:
    case Q::calledByFunctions:
    case Q::familyFunctions:
        return customFunctionCallItems(node, code);
    case Q::scriptsFlat:
    case Q::layoutsFlat: {
        const bool scripts = code == Q::scriptsFlat;
        const XmlNode catalog
            = xpathFirstNode(node, scripts ? "/FMPReport/File/ScriptCatalog" : "/FMPReport/File/LayoutCatalog");
        // A report without the catalog gives an empty list, not a placeholder item.
        if (!catalog)
            return {};
        BrowserItemList items = m_controller.browserItemsForNodes(
            m_controller.flattenedFolderNodes(
                catalog, scripts ? QStringLiteral("./Script | ./Group") : QStringLiteral("./Layout | ./Group")),
            scripts ? Q::script : Q::layout);
        // Items are first created as plain scripts or layouts, then reclassifyBrowserItems is
        // given the chance to change them, for example for the Group nodes the flattening returns.
        m_controller.reclassifyBrowserItems(items);
        return items;
    }
    case Q::unreferencedObjects_Fields:
    case Q::unreferencedObjects_Layouts:
    case Q::unreferencedObjects_Scripts:
    case Q::unreferencedObjects_ValueLists:
    case Q::unreferencedObjects_TOs:
    case Q::unreferencedObjects_CustomFunctions:
        return unreferencedObjectItems(node, code);
    default:
        return childrenUnimplemented(node, code);
    }
}

// Custom functions are judged by name key alone. Every other kind is judged by a key: for example,
// a field with id 3 named "Total" in base table "Orders" of file "Sales" gives
// "Sales//Orders//3//Total". A layout with id 12 named "Main" gives "Sales//12//Main", and a table
// occurrence named "Invoices" gives "Sales//Invoices". Any definition whose key is missing from
// the reference set is unreferenced.
XmlNodeList References::unreferencedObjectNodes(const XmlNode &node, XMLQueryType code)
{
    const QString separator = QStringLiteral("//");
    const QString file = reportFileName(node);
    XmlNodeList unreferenced;
    if (code == Q::unreferencedObjects_CustomFunctions) {
        QSet<QString> used;
        // A function counts as used when any CustomFunctionRef chunk that chunksInReportFiles
        // returns carries its name key; ids play no part.
        for (const XmlNode &chunk : chunksInReportFiles(node, { "CustomFunctionRef" }))
            used.insert(functionNameKey(chunk.stringValue()));
        for (const XmlNode &function : xpathNodes(node, "/FMPReport/File/CustomFunctionCatalog/CustomFunction")) {
            if (!used.contains(functionNameKey(attributeValue(function, "name"))))
                unreferenced.append(function);
        }
        return unreferenced;
    }

    QSet<QString> references;
    const char *definitions = nullptr;
    switch (code) {
    case Q::unreferencedObjects_Fields:
        references = buildUniversalFieldReferenceSet();
        definitions = "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field";
        break;
    case Q::unreferencedObjects_Layouts:
        references = buildUniversalLayoutReferenceSet();
        definitions = kLayoutDefinitions;
        break;
    case Q::unreferencedObjects_Scripts:
        references = buildUniversalScriptReferenceSet();
        definitions = kScriptDefinitions;
        break;
    case Q::unreferencedObjects_ValueLists:
        references = buildUniversalValueListReferenceSet();
        definitions = "/FMPReport/File/ValueListCatalog/ValueList";
        break;
    case Q::unreferencedObjects_TOs:
        references = buildUniversalTOReferenceSet();
        definitions = "/FMPReport/File/RelationshipGraph/TableList/Table";
        break;
    default:
        return {};
    }
    // Layouts and scripts are listed through catalogLayouts and catalogElements; the definitions
    // XPath is only walked for the other kinds.
    const XmlNodeList definitionNodes = code == Q::unreferencedObjects_Layouts ? catalogLayouts(node)
        : code == Q::unreferencedObjects_Scripts ? catalogElements(node, "ScriptCatalog", "Script")
                                                 : xpathNodes(node, definitions);
    for (const XmlNode &definition : definitionNodes) {
        QString key = file;
        // Field keys take the table name from "../../@name", climbing from the Field through
        // FieldCatalog to its BaseTable.
        if (code == Q::unreferencedObjects_Fields)
            key += separator + xpathFirstStringValue(definition, "../../@name");
        // Table-occurrence keys hold no id, just file and name.
        if (code != Q::unreferencedObjects_TOs)
            key += separator + attributeValue(definition, "id");
        key += separator + attributeValue(definition, "name");
        if (!references.contains(key))
            unreferenced.append(definition);
    }
    return unreferenced;
}

// Turns the unreferenced nodes into items. Scripts and custom functions are returned as created;
// fields, layouts, value lists and table occurrences pass through reclassifyBrowserItems. When
// nothing is unreferenced, the result is an empty list.
BrowserItemList References::unreferencedObjectItems(const XmlNode &node, XMLQueryType code)
{
    const XmlNodeList nodes = unreferencedObjectNodes(node, code);
    if (nodes.isEmpty())
        return {};
    switch (code) {
    case Q::unreferencedObjects_Scripts:
        return m_controller.browserItemsForNodes(nodes, Q::script);
    case Q::unreferencedObjects_CustomFunctions:
        return m_controller.browserItemsForNodes(nodes, Q::customFunction);
    default: {
        const XMLQueryType itemCode = code == Q::unreferencedObjects_Fields ? Q::tableField
            : code == Q::unreferencedObjects_Layouts                        ? Q::layout
            : code == Q::unreferencedObjects_ValueLists                     ? Q::valueList
                                                                            : Q::tableOccurrence;
        BrowserItemList items = m_controller.browserItemsForNodes(nodes, itemCode);
        m_controller.reclassifyBrowserItems(items);
        return items;
    }
    }
}

} // namespace vantrel
