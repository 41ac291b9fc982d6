/*
 * Describes each indirection category, meaning a calculation function, script step or file
 * reference whose target is chosen at run time, and finds its sources in an XML report by XPath.
 * The kCategories table gives each category a key, a display name, a query type and a finder kind,
 * plus the step id and layout destination where that finder needs them. The XPath builders turn
 * one row into a query, and the Calculations members turn the query hits into browser items
 * through the controller. indirectionHitsByXPath runs the same queries without making items.
 */
#include "query/calculations/indirectionsources.h"

#include "detail/scriptcallingsteps.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/calculations/calculations.h"
#include "query/calculations/calculationvocabulary.h"

#include "query/querycontroller.h"

namespace vantrel {

namespace {

using F = IndirectionFinder;
using Q = XMLQueryType;

// The row order sets both the order of the category list and the row index used by the walk in
// indirectionsources, so adding or moving a row changes both. FunctionNames rows carry no step id;
// their names come from the vocabulary resource under the same key.
const QList<IndirectionCategory> kCategories = {
    { "functionEvaluateItem", "Function: Evaluate()", Q::standardFunction, F::FunctionNames },
    { "functionExecuteSQLItem", "Function: ExecuteSQL()", Q::standardFunction, F::FunctionNames },
    { "functionGetFieldItem", "Function: GetField()", Q::standardFunction, F::FunctionNames },
    { "functionGetFieldNameItem", "Function: GetFieldName()", Q::standardFunction, F::FunctionNames },
    { "functionGetActiveFieldContentsItem", "Function: Get(ActiveFieldContents)", Q::standardFunction,
        F::FunctionNames },
    { "functionGetActiveFieldNameItem", "Function: Get(ActiveFieldName)", Q::standardFunction, F::FunctionNames },
    { "functionGetActiveFieldTableNameItem", "Function: Get(ActiveFieldTableName)", Q::standardFunction,
        F::FunctionNames },
    { "functionGetActiveRepetitionNumberItem", "Function: Get(ActiveRepetitionNumber)", Q::standardFunction,
        F::FunctionNames },
    { "functionGetLayoutNameItem", "Function: Get(LayoutName)", Q::standardFunction, F::FunctionNames },
    { "functionGetLayoutNumberItem", "Function: Get(LayoutNumber)", Q::standardFunction, F::FunctionNames },
    { "functionGetLayoutTableNameItem", "Function: Get(LayoutTableName)", Q::standardFunction, F::FunctionNames },
    { "functionGetScriptNameItem", "Function: Get(ScriptName)", Q::standardFunction, F::FunctionNames },
    { "functionGetNextSerialValueItem", "Function: GetNextSerialValue()", Q::standardFunction, F::FunctionNames },
    { "functionGetNthRecordItem", "Function: GetNthRecord()", Q::standardFunction, F::FunctionNames },
    { "functionLookupItem", "Function: Lookup()", Q::standardFunction, F::FunctionNames },
    { "functionLookupNextItem", "Function: LookupNext()", Q::standardFunction, F::FunctionNames },
    { "functionDatabaseNamesItem", "Design Function: DatabaseNames()", Q::standardFunction, F::FunctionNames },
    { "functionFieldBoundsItem", "Design Function: FieldBounds()", Q::standardFunction, F::FunctionNames },
    { "functionFieldCommentsItem", "Design Function: FieldComment()", Q::standardFunction, F::FunctionNames },
    { "functionFieldIDsItem", "Design Function: FieldIDs()", Q::standardFunction, F::FunctionNames },
    { "functionFieldNamesItem", "Design Function: FieldNames()", Q::standardFunction, F::FunctionNames },
    { "functionFieldRepetitionsItem", "Design Function: FieldRepetitions()", Q::standardFunction, F::FunctionNames },
    { "functionFieldStyleItem", "Design Function: FieldStyle()", Q::standardFunction, F::FunctionNames },
    { "functionFieldTypeItem", "Design Function: FieldType()", Q::standardFunction, F::FunctionNames },
    { "functionLayoutObjectNamesItem", "Design Function: LayoutObjectNames()", Q::standardFunction, F::FunctionNames },
    { "functionRelationInfoItem", "Design Function: RelationInfo()", Q::standardFunction, F::FunctionNames },
    { "functionValueListItemsItem", "Design Function: ValueListItems()", Q::standardFunction, F::FunctionNames },
    { "stepGoToObjectItem", "Script Step: Go To Object", Q::standardStep, F::StepsByID, 145 },
    { "stepSetFieldByNameItem", "Script Step: Set Field By Name", Q::standardStep, F::StepsByID, 147 },
    { "stepGoToLayoutNameItem", "Script Step: Go To Layout (by name)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 6, "LayoutNameByCalc" },
    { "stepGoToLayoutNumberItem", "Script Step: Go To Layout (by number)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 6, "LayoutNumberByCalc" },
    { "stepGTRRLayoutNameItem", "Script Step: Go To Related Record with Layout (by name)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 74, "LayoutNameByCalc" },
    { "stepGTRRLayoutNumberItem", "Script Step: Go To Related Record with Layout (by number)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 74, "LayoutNumberByCalc" },
    { "stepNewWindowLayoutNameItem", "Script Step: New Window with Layout (by name)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 122, "LayoutNameByCalc" },
    { "stepNewWindowLayoutNumberItem", "Script Step: New Window with Layout (by number)", Q::standardStep,
        F::StepsByIDAndLayoutDestination, 122, "LayoutNumberByCalc" },
    { "stepPerformScriptByName", "Script Step: Perform Script (by name)", Q::standardStep, F::StepsByIDWithoutScript,
        1 },
    { "stepPerformScriptOnServerByName", "Script Step: Perform Script On Server (by name)", Q::standardStep,
        F::StepsByIDWithoutScript, kPerformScriptOnServerStepID },
    { "fileReferenceDefinedByVariable", "External Data Source (by variable)", Q::fileReference,
        F::FileReferencesByVariable },
    { "fileReferenceUniversalPathList", "External File Reference (by variable)", Q::standardStep,
        F::StepsWithVariablePathList },
};

// Anchored at the catalog, so only top-level data source references whose pathList starts with '$'
// match.
const char *const kFileReferencesByVariableXPath
    = "/FMPReport/File/ExternalDataSourcesCatalog/FileReference[starts-with(./@pathList, '$')]";
// Unlike the catalog query, this one searches every enabled Step anywhere below the node, with the
// path list at any depth inside it.
const char *const kStepsWithVariablePathListXPath
    = "//Step[@enable='True' and .//UniversalPathList[starts-with(text(),'$')]]";

// Example: names Evaluate and GetField give //Chunk[@type='FunctionRef' and (text()=… or
// text()=…)], with each name quoted by xpathLiteral.
QString functionNamesXPath(const QStringList &names)
{
    QStringList conditions;
    for (const QString &name : names)
        conditions.append(QStringLiteral("text()=") + xpathLiteral(name));
    return QStringLiteral("//Chunk[@type='FunctionRef' and (") + conditions.join(QStringLiteral(" or "))
        + QStringLiteral(")]");
}

QString enabledStepXPath(int stepID)
{
    // Only steps whose enable is exactly 'True' match. The id is compared as text, so 145 gives
    // @id='145'.
    return QStringLiteral("//Step[@enable='True' and @id='") + QString::number(stepID) + QStringLiteral("']");
}

QString layoutDestinationXPath(int stepID, const QString &destination)
{
    // LayoutDestination must be a direct child of the Step, and its value attribute is compared
    // with destination.
    return QStringLiteral("//Step[@enable='True' and @id='") + QString::number(stepID)
        + QStringLiteral("' and LayoutDestination/@value=") + xpathLiteral(destination) + QStringLiteral(" ]");
}

QString withoutScriptXPath(int stepID)
{
    // not(Script) keeps only the steps that have no direct Script child.
    return QStringLiteral("//Step[@enable='True' and @id='") + QString::number(stepID)
        + QStringLiteral("' and not(Script) ]");
}

BrowserItemList itemsForHits(QueryController &controller, const XmlNodeList &hits)
{
    BrowserItemList items;
    for (const XmlNode &hit : hits) {
        // Hits the controller cannot turn into an item are dropped, so the list can be shorter
        // than hits.
        if (BrowserItemPtr item = controller.browserItemForReferenceNode(hit))
            items.append(std::move(item));
    }
    return items;
}

} // namespace

// Returns the static table by reference; it lives for the whole run of the program.
const QList<IndirectionCategory> &indirectionCategories() { return kCategories; }

const IndirectionCategory *indirectionCategoryForKey(const QString &key)
{
    for (const IndirectionCategory &category : kCategories) {
        // Linear scan over the table with an exact, case-sensitive key match.
        if (key == QLatin1String(category.key))
            return &category;
    }
    return nullptr;
}

XmlNodeList indirectionHitsByXPath(const XmlNode &fileNode, const IndirectionCategory &category)
{
    switch (category.finder) {
    case F::FunctionNames:
        // The names are looked up in the vocabulary by the row's key on each call.
        return xpathNodes(fileNode, functionNamesXPath(indirectionFunctionNames(QString::fromUtf8(category.key))));
    case F::StepsByID:
        return xpathNodes(fileNode, enabledStepXPath(category.stepID));
    case F::StepsByIDAndLayoutDestination:
        return xpathNodes(fileNode, layoutDestinationXPath(category.stepID, QString::fromUtf8(category.destination)));
    case F::StepsByIDWithoutScript:
        return xpathNodes(fileNode, withoutScriptXPath(category.stepID));
    case F::FileReferencesByVariable:
        return xpathNodes(fileNode, kFileReferencesByVariableXPath);
    case F::StepsWithVariablePathList:
        return xpathNodes(fileNode, kStepsWithVariablePathListXPath);
    }
    return {};
}

BrowserItemList Calculations::findIndirectionSourcesForCategory(const XmlNode &fileNode, const QString &categoryKey)
{
    const IndirectionCategory *category = indirectionCategoryForKey(categoryKey);
    if (!category) {
        // An unknown key is logged and gives an empty list rather than failing.
        qCInfo(lcQuery).noquote() << QStringLiteral("generateIndirectionSourcesList - UNKNOWN INDIRECTION QUERY -> ")
                + categoryKey + QStringLiteral("!!! \u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
        return {};
    }
    switch (category->finder) {
    case F::FunctionNames:
        // categoryKey equals category->key here, because the lookup above matched on it.
        return findFunctionReferencesByNames(fileNode, indirectionFunctionNames(categoryKey));
    case F::StepsByID:
        return findEnabledStepsByID(fileNode, category->stepID);
    case F::StepsByIDAndLayoutDestination:
        return findEnabledStepsByIDAndLayoutDestination(
            fileNode, { category->stepID }, QString::fromUtf8(category->destination));
    case F::StepsByIDWithoutScript:
        return findEnabledStepsByIDWithoutScript(fileNode, { category->stepID });
    case F::FileReferencesByVariable:
        return findFileReferencesDefinedByVariable(fileNode);
    case F::StepsWithVariablePathList:
        return findStepsWithVariableUniversalPathList(fileNode);
    }
    return {};
}

BrowserItemList Calculations::findFunctionReferencesByNames(const XmlNode &fileNode, const QStringList &names)
{
    return findReferencesByXPath(fileNode, functionNamesXPath(names));
}

BrowserItemList Calculations::findEnabledStepsByID(const XmlNode &fileNode, int stepID)
{
    return findReferencesByXPath(fileNode, enabledStepXPath(stepID));
}

BrowserItemList Calculations::findEnabledStepsByIDAndLayoutDestination(
    const XmlNode &fileNode, const QList<int> &stepIDs, const QString &destination)
{
    XmlNodeList hits;
    // Hits are grouped per id in the order of stepIDs, each group in the order xpathNodes returns.
    for (int stepID : stepIDs)
        hits.append(xpathNodes(fileNode, layoutDestinationXPath(stepID, destination)));
    return itemsForHits(m_controller, hits);
}

BrowserItemList Calculations::findEnabledStepsByIDWithoutScript(const XmlNode &fileNode, const QList<int> &stepIDs)
{
    XmlNodeList hits;
    for (int stepID : stepIDs)
        hits.append(xpathNodes(fileNode, withoutScriptXPath(stepID)));
    return itemsForHits(m_controller, hits);
}

BrowserItemList Calculations::findFileReferencesDefinedByVariable(const XmlNode &fileNode)
{
    return findReferencesByXPath(fileNode, QString::fromUtf8(kFileReferencesByVariableXPath));
}

BrowserItemList Calculations::findStepsWithVariableUniversalPathList(const XmlNode &fileNode)
{
    return findReferencesByXPath(fileNode, QString::fromUtf8(kStepsWithVariablePathListXPath));
}

// Every single-query finder ends here, and the controller resolves each hit to an item.
BrowserItemList Calculations::findReferencesByXPath(const XmlNode &fileNode, const QString &xpath)
{
    return itemsForHits(m_controller, xpathNodes(fileNode, xpath));
}

} // namespace vantrel
