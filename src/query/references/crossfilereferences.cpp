/*
 * Finds references to an element that come from other loaded reports: table occurrences of a base
 * table, Go to Related Record steps showing a layout, and scripts called across files. Every
 * search goes through forEachRelatedFile, which passes on only the reports whose relationship map
 * lists data sources linking to the element's file, together with those data sources' names. Each
 * search then checks every hit against those names or links. Results follow file order, and within
 * a file the order of each query.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "query/references/referenceindex.h"
#include "query/references/referencesupport.h"

namespace vantrel {

namespace {

// Each loaded file with a report whose data sources link to `elementFileLink`,
// with the names of those data sources, in file order. A file without such a
// data source, the element's own included, is never searched.
template <typename Visit>
void forEachRelatedFile(const XMLFileDataList &files, const QString &elementFileLink, Visit visit)
{
    for (const XMLFileDataPtr &file : files) {
        // Files whose document failed to load or is empty are skipped.
        if (!file->xmlDocument || file->xmlDocument->isNull())
            continue;
        const QStringList fileReferences = file->tableOccurrenceRelationshipMap->findFileReferences(elementFileLink);
        if (!fileReferences.isEmpty())
            visit(file->xmlDocument->node(), fileReferences);
    }
}

} // namespace

XmlNodeList References::tableOccurrencesForBaseTable(
    const QString &fileName, const QString &baseTableName, const QString &baseTableID)
{
    XmlNodeList nodes;
    forEachRelatedFile(m_files.xmlFileDataArray(), m_files.fileLinkForLoadedFileName(fileName),
        [&](const XmlNode &root, const QStringList &fileReferences) {
            // One query per data source name: an occurrence must match the base table's id, its
            // name and that data source.
            for (const QString &fileReference : fileReferences) {
                nodes.append(xpathNodes(root,
                    QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table[")
                        + attributeEquals("baseTableId", baseTableID) + QStringLiteral(" and ")
                        + attributeEquals("baseTable", baseTableName) + QStringLiteral(" and ./FileReference/")
                        + attributeEquals("name", fileReference) + QLatin1Char(']')));
            }
        });
    return nodes;
}

XmlNodeList References::layoutReferenceNodes(
    const QString &fileName, const QString &layoutName, const QString &layoutID)
{
    const QString elementFileLink = m_files.fileLinkForLoadedFileName(fileName);
    // The catalog's link attribute is stored without the ".//" prefix that the loaded file link
    // carries; e.g. ".//Sales" is compared as "Sales".
    const QString bareLink
        = elementFileLink.startsWith(QLatin1String(".//")) ? elementFileLink.mid(3) : elementFileLink;
    XmlNodeList nodes;
    forEachRelatedFile(m_files.xmlFileDataArray(), elementFileLink, [&](const XmlNode &root, const QStringList &) {
        // Go to Related Record steps that show a layout of the related
        // record's file; the step's own occurrence decides which file.
        const XmlNodeList layouts = referenceIndexForNode(root)->relatedRecordLayouts(layoutID, layoutName);
        for (const XmlNode &layout : layouts) {
            // The step's own Table names the occurrence that decides the target file; a hit with
            // no enclosing step Table is skipped.
            const XmlNode table = xpathFirstNode(layout, "./ancestor::Step/Table");
            if (!table)
                continue;
            // The chain runs from occurrence to its FileReference, then to the data source with
            // that id and name, then to its link; any missing link in the chain drops the hit.
            const XmlNode fileReference = xpathFirstNode(root,
                QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table")
                    + idAndNamePredicate(attributeValue(table, "id"), attributeValue(table, "name"))
                    + QStringLiteral("/FileReference"));
            if (!fileReference)
                continue;
            const XmlNode dataSource = xpathFirstNode(root,
                QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference")
                    + idAndNamePredicate(attributeValue(fileReference, "id"), attributeValue(fileReference, "name")));
            if (!dataSource || attributeValue(dataSource, "link") != bareLink)
                continue;
            // The enclosing step, not the layout node, is returned as the reference.
            if (const XmlNode step = xpathFirstNode(layout, "./ancestor::Step"))
                nodes.append(step);
        }
    });
    return nodes;
}

XmlNodeList References::scriptReferenceNodes(
    const QString &fileName, const QString &scriptName, const QString &scriptID)
{
    XmlNodeList nodes;
    forEachRelatedFile(m_files.xmlFileDataArray(), m_files.fileLinkForLoadedFileName(fileName),
        [&](const XmlNode &root, const QStringList &fileReferences) {
            const XmlNodeList scripts = referenceIndexForNode(root)->scriptsInCallingSteps(scriptID, scriptName);
            for (const XmlNode &script : scripts) {
                const QString fileReference = xpathFirstStringValue(script, "./../FileReference/@name");
                // Without a data source beside it the call stays in its file.
                if (fileReference.isEmpty() || !fileReferences.contains(fileReference))
                    continue;
                // Each matching call adds its enclosing Script, so one script can appear once for
                // each of its calling steps.
                if (const XmlNode caller = xpathFirstNode(script, "./ancestor::Script"))
                    nodes.append(caller);
            }
        });
    return nodes;
}

} // namespace vantrel
