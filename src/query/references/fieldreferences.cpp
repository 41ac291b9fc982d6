/*
 * Finds every node that names a given field, across all loaded reports.
 * retrieveNodeArrayForFieldReferencesToFieldNode resolves the field to its definition and works
 * out its base table and the link of the file holding it. It then searches that file through its
 * own occurrences of the base table and through occurrences reached by its data sources, and every
 * other file only through data sources whose link matches. Each occurrence is looked up in the
 * file's reference index, and fieldReferenceXPath spells out as XPath what each query kind
 * matches.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "platform/logging.h"
#include "query/references/referenceindex.h"
#include "query/references/referencesupport.h"

namespace vantrel {

namespace {

using Q = XMLQueryType;

// "Field[@name=F and @table=T]" under `path`.
QString qualifiedFields(const char *path, const QString &fieldLiteral, const QString &tableLiteral)
{
    // Both literals are spliced in unchanged, so they must already be quoted XPath literals; path
    // "/FMPReport/File/ValueListCatalog" with 'Name' and 'People' gives
    // "/FMPReport/File/ValueListCatalog//Field[@name='Name' and @table='People']".
    return QLatin1String(path) + QStringLiteral("//Field[@name=") + fieldLiteral + QStringLiteral(" and @table=")
        + tableLiteral + QLatin1Char(']');
}

// The target fields of import steps into table occurrence T under `path`.
QString importTargets(const char *path, const QString &fieldLiteral, const QString &tableLiteral)
{
    // Step id 35 is the import step. A target Field with no map attribute is left out, since an
    // XPath comparison against a missing attribute is false.
    return QLatin1String(path) + QStringLiteral("//Step[@id='35' and ./Table/@name=") + tableLiteral
        + QStringLiteral("]//Field[@name=") + fieldLiteral + QStringLiteral(" and @map!='DoNotImport']");
}

// Field elements nested in the field definitions of base table baseTableName that name fieldName
// and carry no table attribute, as the table's own calculations write them.
QString unqualifiedFieldReferences(const QString &baseTableName, const QString &fieldName)
{
    return QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[") + attributeEquals("name", baseTableName)
        + QStringLiteral("]/FieldCatalog/Field//Field[") + attributeEquals("name", fieldName)
        + QStringLiteral(" and not(@table)]");
}

// Only these two kinds cover the BaseTableCatalog. The index files fields only under a table
// attribute, so these references must come from a separate XPath search.
bool addsUnqualifiedReferences(XMLQueryType kind)
{
    return kind == Q::tableFields_FieldReferences || kind == Q::tableFields_AllReferences;
}

void appendMatches(XmlNodeList &nodes, const XMLFileDataPtr &file, const QString &expression)
{
    // A file without a loaded document contributes nothing instead of being queried.
    if (!file->xmlDocument || file->xmlDocument->isNull())
        return;
    nodes.append(xpathNodes(file->xmlDocument->node(), expression));
}

// What fieldReferenceXPath(kind, fieldName, literal(occurrence)) finds in the
// file, answered by the file's reference index.
void appendIndexedMatches(QueryController &controller, XmlNodeList &nodes, const XMLFileDataPtr &file,
    XMLQueryType kind, const QString &fieldName, const QString &occurrence)
{
    if (!file->xmlDocument || file->xmlDocument->isNull())
        return;
    // The index keys entries by occurrence name and field name, so each call returns only nodes
    // tied to this one occurrence, already in document order.
    const XmlNodeList found = controller.references()
                                  .referenceIndexForNode(file->xmlDocument->node())
                                  ->fieldReferences(kind, fieldName, occurrence);
    qCDebug(lcQuery).noquote() << QStringLiteral("  searched ") + file->fileName + QStringLiteral(": ")
            + QString::number(found.size()) + QStringLiteral(" nodes through ") + occurrence;
    nodes.append(found);
}

} // namespace

// fieldName is quoted here, but tableLiteral must arrive quoted. Sections are joined with " | "
// into one union, and any kind outside these cases gives an empty string.
QString References::fieldReferenceXPath(XMLQueryType kind, const QString &fieldName, const QString &tableLiteral)
{
    const QString f = xpathLiteral(fieldName);
    const QString &t = tableLiteral;
    const QString separator = QStringLiteral(" | ");
    switch (kind) {
    case Q::tableFields_OnLayouts:
        return QStringLiteral("/FMPReport/File/LayoutCatalog//FieldObj/DDRInfo/Field[@name=") + f
            + QStringLiteral(" and @table=") + t + QLatin1Char(']');
    case Q::tableFields_LayoutReferences:
        return qualifiedFields("/FMPReport/File/LayoutCatalog", f, t) + separator
            + importTargets("/FMPReport/File/LayoutCatalog", f, t);
    case Q::tableFields_ScriptReferences:
        return qualifiedFields("/FMPReport/File/ScriptCatalog", f, t) + separator
            + importTargets("/FMPReport/File/ScriptCatalog", f, t);
    case Q::tableFields_FieldReferences:
        return qualifiedFields("/FMPReport/File/BaseTableCatalog", f, t);
    case Q::tableFields_ValueListReferences:
        return qualifiedFields("/FMPReport/File/ValueListCatalog", f, t);
    case Q::tableFields_RelationshipGraphReferences:
        return qualifiedFields("/FMPReport/File/RelationshipGraph", f, t);
    case Q::tableFields_OtherReferences:
        return qualifiedFields("/FMPReport/File/PrivilegesCatalog", f, t) + separator
            + qualifiedFields("/FMPReport/File/CustomMenuCatalog", f, t) + separator
            + importTargets("/FMPReport/File/CustomMenuCatalog", f, t);
    case Q::tableFields_AllReferences:
        return qualifiedFields("/FMPReport/File", f, t) + separator + importTargets("/FMPReport/File", f, t);
    default:
        return {};
    }
}

// Occurrences are looked up with an empty file reference. The unqualified matches ride on the
// first iteration, so a base table with no occurrence in its file yields nothing at all, not even
// those.
XmlNodeList References::fieldReferencesForSingleLocalFile(
    const XMLFileDataPtr &file, const QString &fieldName, const QString &baseTableName, XMLQueryType kind)
{
    XmlNodeList nodes;
    const QStringList occurrences
        = file->tableOccurrenceRelationshipMap->findTableOccurrences(baseTableName, QString());
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        appendIndexedMatches(m_controller, nodes, file, kind, fieldName, occurrences[i]);
        // Calculations inside the table's own definitions name its fields
        // without a table occurrence; they are added once.
        if (i == 0 && addsUnqualifiedReferences(kind))
            appendMatches(nodes, file, unqualifiedFieldReferences(baseTableName, fieldName));
    }
    return nodes;
}

// findFileReferences gives this file's data sources whose link is fieldFileLink, and the
// occurrences of baseTableName reached through each are searched.
XmlNodeList References::fieldReferencesForSingleRemoteFile(const XMLFileDataPtr &file, const QString &fieldName,
    const QString &baseTableName, const QString &fieldFileLink, XMLQueryType kind)
{
    XmlNodeList nodes;
    const TableOccurrenceRelationshipMap &map = *file->tableOccurrenceRelationshipMap;
    // A file is related through the link of one of its data sources, never
    // by a file name.
    QStringList occurrences;
    for (const QString &fileReference : map.findFileReferences(fieldFileLink))
        occurrences.append(map.findTableOccurrences(baseTableName, fileReference));
    for (const QString &occurrence : std::as_const(occurrences))
        appendIndexedMatches(m_controller, nodes, file, kind, fieldName, occurrence);
    return nodes;
}

// A null field gives an empty list. A field carrying a table attribute is replaced by what
// dereferenceReferenceNode resolves it to, unless that is the same node.
XmlNodeList References::retrieveNodeArrayForFieldReferencesToFieldNode(const XmlNode &field, XMLQueryType kind)
{
    if (field.isNull())
        return {};
    // A reference is searched from the definition it names: through an
    // external occurrence that is a field of another file, whatever the
    // referring file holds under the same table name.
    XmlNode definition = field;
    if (!attributeValue(field, "table").isEmpty()) {
        const XmlNode target = dereferenceReferenceNode(field);
        if (target != field)
            definition = target;
    }

    const QString fieldName = attributeValue(definition, "name");
    const QString table = attributeValue(definition, "table");
    QString baseTableName;
    // A qualified field maps its occurrence to a base table through the TableList of the same
    // document. An unqualified one is a definition whose grandparent BaseTable carries the name.
    if (!table.isEmpty()) {
        baseTableName = xpathFirstStringValue(definition,
            QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table[") + attributeEquals("name", table)
                + QStringLiteral("]/@baseTable"));
    } else {
        baseTableName = xpathFirstStringValue(definition, "./../../@name");
    }
    // A missing base table is only logged, and the search still runs with an empty name.
    if (baseTableName.isEmpty())
        qCDebug(lcQuery) << "ERROR - Could not locate a Base Table or TO";

    // The field's file is the one whose report holds it; its link is what
    // the other files' data sources name.
    const XMLFileDataPtr localFile = m_files.fileDataForNode(definition);
    const QString fieldFileLink = m_files.fileLinkForNode(definition);
    qCDebug(lcQuery).noquote() << QStringLiteral("field references of ") + baseTableName + QStringLiteral("::")
            + fieldName + QStringLiteral(" (") + queryTypeName(kind) + QLatin1Char(')');

    XmlNodeList nodes;
    // Without a file for the definition, the local search is skipped and every file is searched
    // only through its data sources.
    if (localFile) {
        nodes.append(fieldReferencesForSingleLocalFile(localFile, fieldName, baseTableName, kind));
        nodes.append(fieldReferencesForSingleRemoteFile(localFile, fieldName, baseTableName, fieldFileLink, kind));
    }
    for (const XMLFileDataPtr &file : m_files.xmlFileDataArray()) {
        if (file != localFile)
            nodes.append(fieldReferencesForSingleRemoteFile(file, fieldName, baseTableName, fieldFileLink, kind));
    }
    qCDebug(lcQuery).noquote() << QStringLiteral("field references found: ") + QString::number(nodes.size());
    return nodes;
}

} // namespace vantrel
