#include "query/references/references.h"

#include "query/querycontroller.h"

#include "graph/tableoccurrenceindex.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/references/referencesupport.h"
#include "query/references/scriptdefinitionindex.h"

#include <algorithm>
#include <iterator>

namespace vantrel {

namespace {

XmlNode firstOrSelf(const XmlNode &context, const QString &expression, const XmlNode &reference)
{
    const XmlNode found = xpathFirstNode(context, expression);
    return found ? found : reference;
}

// The ancestors and the node itself by element name and name attribute, for
// the console line of a field reference whose table cannot be told.
QString referencePathText(const XmlNode &node)
{
    QStringList steps;
    for (const XmlNode &element : xpathNodes(node, "ancestor-or-self::*"))
        steps.append(element.name() + QLatin1Char('(') + attributeValue(element, "name") + QLatin1Char(')'));
    return steps.join(QLatin1Char('/'));
}

// The document the FileReference beside `reference` leads to, or the
// reference itself when it has none.
XmlNode contextBesideFileReference(References &references, const XmlNode &reference)
{
    const QString fileReferenceName = xpathFirstStringValue(reference, "./../FileReference/@name");
    const QString fileReferenceID = xpathFirstStringValue(reference, "./../FileReference/@id");
    if (fileReferenceID.isEmpty())
        return reference;
    return references.targetDocumentForFileReference(reference, fileReferenceID, fileReferenceName);
}

// The first Field with that id and name of a base table named `baseTable`
// in the context's report, or `reference` when there is none. The report's
// index answers by name; the XPath decides only where the first field of
// that name has another id (or none), which a sound report never has.
XmlNode fieldDefinition(const XMLFileDataList &files, const XmlNode &context, const QString &baseTable,
    const QString &id, const QString &name, const XmlNode &reference)
{
    const TableOccurrenceLookup lookup(files, context);
    if (lookup.usesIndex()) {
        const XmlNode field = lookup.fieldElement(baseTable, name);
        if (!field)
            return reference;
        const XmlNode fieldID = field.attributeForName(QStringLiteral("id"));
        if (fieldID && fieldID.stringValue() == id)
            return field;
    }
    return firstOrSelf(context,
        QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[") + attributeEquals("name", baseTable)
            + QStringLiteral("]/FieldCatalog/Field") + idAndNamePredicate(id, name),
        reference);
}

XmlNode dereferenceField(References &references, const XMLFileDataList &files, const XmlNode &reference)
{
    const QString id = attributeValue(reference, "id");
    const QString name = attributeValue(reference, "name");
    QString tableOccurrence = attributeValue(reference, "table");
    QString baseTable;
    if (tableOccurrence.isEmpty() && !name.isEmpty()) {
        const XmlNode parent = nearestAncestor(reference);
        if (parent.hasName("SummaryField") || parent.hasName("AdditionalField") || parent.hasName("Furigana")) {
            // A field of the same table, named inside its definition.
            baseTable = xpathFirstStringValue(reference, "./ancestor::BaseTable/@name");
        } else if (parent.hasName("TargetFields")) {
            tableOccurrence = xpathFirstStringValue(reference, "./../../Table/@name");
        } else {
            qCInfo(lcQuery).noquote() << QStringLiteral("BAD FIELD REFERENCE - ") + referencePathText(reference);
        }
    }

    if (!baseTable.isEmpty())
        return fieldDefinition(files, reference, baseTable, id, name, reference);

    // An external table occurrence records the base table's name as the
    // target file knows it, so the same name is looked up there.
    const TableOccurrenceLookup occurrences(files, reference);
    baseTable = occurrences.baseTable(tableOccurrence);
    const QString fileReferenceName = occurrences.fileReferenceAttribute(tableOccurrence, "name");
    const QString fileReferenceID = occurrences.fileReferenceAttribute(tableOccurrence, "id");
    const XmlNode context = fileReferenceID.isEmpty()
        ? reference
        : references.targetDocumentForFileReference(reference, fileReferenceID, fileReferenceName);
    return fieldDefinition(files, context, baseTable, id, name, reference);
}

XmlNode dereferenceScript(References &references, const XmlNode &reference)
{
    const XmlNode parent = nearestAncestor(reference);
    const XmlNode context = parent.hasName("Group") || parent.hasName("ScriptCatalog")
        ? reference
        : contextBesideFileReference(references, reference);
    const XmlNode found = references.scriptDefinitionIndexForNode(context)->find(
        attributeValue(reference, "id"), attributeValue(reference, "name"));
    return found ? found : reference;
}

// Layouts never cross files: a layout of another file is reached through a
// table occurrence, not named beside a file reference.
XmlNode dereferenceLayout(const XmlNode &reference)
{
    const QString predicate = idAndNamePredicate(attributeValue(reference, "id"), attributeValue(reference, "name"));
    return firstOrSelf(reference,
        QStringLiteral("/FMPReport/File/LayoutCatalog/Layout") + predicate
            + QStringLiteral(" | /FMPReport/File/LayoutCatalog//Group/Layout") + predicate,
        reference);
}

XmlNode dereferencePrivilegeSet(const XmlNode &reference)
{
    const QString name = attributeValue(reference, "name");
    qCDebug(lcQuery).noquote() << QStringLiteral("DEREFERENCING Privilege Set - ") + name;
    return firstOrSelf(reference,
        QStringLiteral("/FMPReport/File/PrivilegesCatalog/PrivilegeSet")
            + idAndNamePredicate(attributeValue(reference, "id"), name),
        reference);
}

// Value lists are matched by name alone.
XmlNode dereferenceValueList(References &references, const XmlNode &reference)
{
    const XmlNode context = nearestAncestor(reference).hasName("ValueListCatalog")
        ? reference
        : contextBesideFileReference(references, reference);
    return firstOrSelf(context,
        QStringLiteral("/FMPReport/File/ValueListCatalog/ValueList[")
            + attributeEquals("name", attributeValue(reference, "name")) + QLatin1Char(']'),
        reference);
}

XmlNode dereferenceTheme(const XmlNode &reference)
{
    return firstOrSelf(reference,
        QStringLiteral("/FMPReport/File/ThemeCatalog/Theme")
            + idAndNamePredicate(attributeValue(reference, "id"), attributeValue(reference, "name")),
        reference);
}

bool namesNothing(const XmlNode &reference)
{
    static const char *const kinds[] = { "Field", "Script", "Layout", "PrivilegeSet", "ValueList", "Theme" };
    const bool isReference = std::any_of(
        std::begin(kinds), std::end(kinds), [&](const char *kind) { return reference.hasName(kind); });
    const QString id = attributeValue(reference, "id");
    return isReference && (id.isEmpty() || id == u"0") && attributeValue(reference, "name").isEmpty();
}

} // namespace

// The referring file is the one whose report holds the node; a node of a
// document that is no loaded file's report is placed by its file name.
XmlNode References::targetDocumentForFileReference(const XmlNode &node, const QString &id, const QString &name)
{
    XMLFileDataPtr referringFile = m_files.fileDataForNode(node);
    if (!referringFile) {
        const QString fileName = reportFileName(node);
        for (const XMLFileDataPtr &file : m_files.xmlFileDataArray()) {
            if (file->fileName == fileName) {
                referringFile = file;
                break;
            }
        }
    }
    if (!referringFile || !referringFile->tableOccurrenceRelationshipMap)
        return node;

    const FileReferenceMapItem *fileReference = nullptr;
    for (const FileReferenceMapItem &item : referringFile->tableOccurrenceRelationshipMap->fileReferenceMapArray) {
        if (item.name == name && item.id == id) {
            fileReference = &item;
            break;
        }
    }
    if (!fileReference)
        return node;

    const QString targetLink = QStringLiteral(".//") + fileReference->link;
    for (const XMLFileDataPtr &file : m_files.xmlFileDataArray()) {
        if (file->fileLink != targetLink)
            continue;
        if (file->xmlDocument && !file->xmlDocument->isNull())
            return file->xmlDocument->node();
        return node;
    }
    return node;
}

XmlNode References::dereferenceReferenceNode(const XmlNode &reference)
{
    if (reference.isNull())
        return reference;
    if (reference.hasName("Field"))
        return dereferenceField(*this, m_files.xmlFileDataArray(), reference);
    if (reference.hasName("Script"))
        return dereferenceScript(*this, reference);
    if (reference.hasName("Layout"))
        return dereferenceLayout(reference);
    if (reference.hasName("PrivilegeSet"))
        return dereferencePrivilegeSet(reference);
    if (reference.hasName("ValueList"))
        return dereferenceValueList(*this, reference);
    if (reference.hasName("Theme"))
        return dereferenceTheme(reference);
    return reference;
}

XmlNodeList References::dereferenceReferenceNodes(const XmlNodeList &nodes)
{
    XmlNodeList targets;
    targets.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        // A reference without a name and without an id (or with FileMaker's
        // id 0), such as a layout chosen by a calculation, names nothing;
        // kept, it would stand for the step that holds it.
        if (namesNothing(node))
            continue;
        const XmlNode target = dereferenceReferenceNode(node);
        if (!target.isNull())
            targets.append(target);
    }
    return targets;
}

} // namespace vantrel
