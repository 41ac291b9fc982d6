#include "query/references/references.h"

#include "query/querycontroller.h"

#include "graph/tableoccurrenceindex.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/references/referenceindex.h"
#include "query/references/referencesupport.h"

#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace vantrel {

namespace {

const QString kSeparator = QStringLiteral("//");

QString parentName(const XmlNode &node)
{
    const XmlNode parent = nearestAncestor(node);
    return parent ? parent.name() : QString();
}

bool parentIsOneOf(const XmlNode &node, std::initializer_list<const char *> names)
{
    const XmlNode parent = nearestAncestor(node);
    if (!parent)
        return false;
    for (const char *name : names) {
        if (parent.hasName(name))
            return true;
    }
    return false;
}

// The first FileReference of the first graph table with each value of the
// attribute: what "/FMPReport/File/RelationshipGraph/TableList/Table[@a=V]/
// FileReference" gives for every V, found in one pass over the tables.
QHash<QString, XmlNode> tableFileReferences(const XmlNode &root, const char *attribute)
{
    const QByteArray attributePath = QByteArray("./@") + attribute;
    QHash<QString, XmlNode> found;
    for (const XmlNode &table : xpathNodes(root, "/FMPReport/File/RelationshipGraph/TableList/Table")) {
        const XmlNode value = xpathFirstNode(table, attributePath.constData());
        if (!value || found.contains(value.stringValue()))
            continue;
        if (const XmlNode fileReference = xpathFirstNode(table, "./FileReference"))
            found.insert(value.stringValue(), fileReference);
    }
    return found;
}

// One document's keys are collected with the document's file name at hand.
struct DocumentPass {
    References &references;
    XmlNode root;
    QString fileName;
    QStringList &keys;

    // The name of the file an external data source (id, name) beside a
    // reference leads to; the referring file when it cannot be resolved.
    QString targetFileName(const XmlNode &reference, const XmlNode &fileReference) const
    {
        const XmlNode target = references.targetDocumentForFileReference(
            reference, attributeValue(fileReference, "id"), attributeValue(fileReference, "name"));
        return reportFileName(target);
    }

    QString fileBeside(const XmlNode &reference) const
    {
        const XmlNode fileReference = xpathFirstNode(reference, "../FileReference");
        return fileReference ? targetFileName(reference, fileReference) : fileName;
    }

    void addIdAndName(const QString &file, const XmlNode &element)
    {
        keys.append(file + kSeparator + attributeValue(element, "id") + kSeparator + attributeValue(element, "name"));
    }
};

// Builds a set once: the keys of every loaded report, largest first, in one
// step. Each report's keys are collected in a task of their own (the passes
// only read the trees and the import's maps) and joined in that order. An
// empty result is a built result too.
template <typename CollectKeys>
void buildSetOnce(References &references, const LoadedFiles &loaded, std::once_flag &once, QSet<QString> &set,
    const char *what, CollectKeys collect)
{
    std::call_once(once, [&] {
        const XMLFileDataList files = loaded.filesLargestFirst();
        std::vector<QStringList> perFile(std::size_t(files.size()));
        Dispatch::concurrentForEach(perFile.size(), [&](std::size_t i) {
            const XMLFileDataPtr &file = files.at(qsizetype(i));
            const XmlNode root = file->xmlDocument->node();
            DocumentPass pass { references, root, reportFileName(root), perFile[i] };
            collect(pass, file);
        });
        qsizetype total = 0;
        for (const QStringList &keys : perFile)
            total += keys.size();
        set.reserve(total);
        for (const QStringList &keys : perFile) {
            for (const QString &key : keys)
                set.insert(key);
        }
        qCDebug(lcQuery).noquote() << QLatin1String(what) + QStringLiteral(" reference set: ")
                + QString::number(set.size()) + QStringLiteral(" keys");
    });
}

} // namespace

QSet<QString> References::buildUniversalScriptReferenceSet()
{
    buildSetOnce(*this, m_files, m_universalScriptReferenceSetOnce, m_universalScriptReferenceSet, "script",
        [](DocumentPass &pass, const XMLFileDataPtr &) {
            for (const XmlNode &script : xpathNodes(pass.root, "//Script")) {
                if (!parentIsOneOf(script, { "ScriptCatalog", "Group", "ScriptList" }))
                    pass.addIdAndName(pass.fileBeside(script), script);
            }
        });
    return m_universalScriptReferenceSet;
}

// Only these two parents mark value-list definitions; a ValueList under a
// Group is a reference.
QSet<QString> References::buildUniversalValueListReferenceSet()
{
    buildSetOnce(*this, m_files, m_universalValueListReferenceSetOnce, m_universalValueListReferenceSet, "value list",
        [](DocumentPass &pass, const XMLFileDataPtr &) {
            for (const XmlNode &valueList : xpathNodes(pass.root, "//ValueList")) {
                if (!parentIsOneOf(valueList, { "ValueListCatalog", "ValueListList" }))
                    pass.addIdAndName(pass.fileBeside(valueList), valueList);
            }
        });
    return m_universalValueListReferenceSet;
}

// A layout is keyed with its own file except the layout of a Go to Related
// Record step that shows the related record's file: that one is keyed with
// the file of the step's table occurrence.
QSet<QString> References::buildUniversalLayoutReferenceSet()
{
    buildSetOnce(*this, m_files, m_universalLayoutReferenceSetOnce, m_universalLayoutReferenceSet, "layout",
        [](DocumentPass &pass, const XMLFileDataPtr &) {
            std::optional<QHash<QString, XmlNode>> fileReferencesById;
            for (const XmlNode &layout : xpathNodes(pass.root, "//Layout")) {
                const XmlNode parent = nearestAncestor(layout);
                if (!parent || parent.hasName("LayoutCatalog") || parent.hasName("Group")
                    || parent.hasName("LayoutList"))
                    continue;
                QString file = pass.fileName;
                if (parent.hasName("Step") && attributeValue(parent, "id") == QLatin1String("74")) {
                    const XmlNode table = xpathFirstNode(layout, "../Table");
                    if (table && xpathFirstStringValue(layout, "../Option/@state") == QLatin1String("True")) {
                        if (!fileReferencesById)
                            fileReferencesById = tableFileReferences(pass.root, "id");
                        const XmlNode fileReference = fileReferencesById->value(attributeValue(table, "id"));
                        if (fileReference)
                            file = pass.targetFileName(layout, fileReference);
                    }
                }
                pass.addIdAndName(file, layout);
            }
        });
    return m_universalLayoutReferenceSet;
}

QSet<QString> References::buildUniversalFieldReferenceSet()
{
    buildSetOnce(*this, m_files, m_universalFieldReferenceSetOnce, m_universalFieldReferenceSet, "field",
        [this](DocumentPass &pass, const XMLFileDataPtr &) {
            const TableOccurrenceLookup occurrences(m_files.xmlFileDataArray(), pass.root);
            // Per table occurrence name: its base table and the file its
            // fields belong to; none when it is not on the graph.
            struct Resolved {
                bool found = false;
                QString baseTable;
                QString file;
            };
            QHash<QString, Resolved> resolved;
            std::optional<QHash<QString, XmlNode>> fileReferencesByName;
            const auto resolve = [&](const QString &name, const XmlNode &reference) -> Resolved {
                const auto it = resolved.constFind(name);
                if (it != resolved.constEnd())
                    return it.value();
                Resolved result;
                const XmlNode table = occurrences.tableOccurrence(name);
                if (table) {
                    result.found = true;
                    result.baseTable = attributeValue(table, "baseTable");
                    if (!fileReferencesByName)
                        fileReferencesByName = tableFileReferences(pass.root, "name");
                    const XmlNode fileReference = fileReferencesByName->value(name);
                    result.file = fileReference ? pass.targetFileName(reference, fileReference) : pass.fileName;
                }
                resolved.insert(name, result);
                return result;
            };

            for (const XmlNode &field : xpathNodes(pass.root, "//Field")) {
                if (attributeValue(field, "id") == QLatin1String("0"))
                    continue;
                const XmlNode parent = nearestAncestor(field);
                if (!parent || parent.hasName("FieldCatalog"))
                    continue;
                if (parent.hasName("FieldList") && nearestAncestor(parent).hasName("FieldAccess"))
                    continue;
                if (parent.hasName("TargetFields") && attributeValue(field, "map") == QLatin1String("DoNotImport"))
                    continue;

                QString tableOccurrence = attributeValue(field, "table");
                if (tableOccurrence.isEmpty()) {
                    if (attributeValue(field, "name").isEmpty())
                        continue;
                    if (parent.hasName("SummaryField") || parent.hasName("AdditionalField")
                        || parent.hasName("Furigana")) {
                        const QString baseTable = xpathFirstStringValue(field, "./ancestor::BaseTable/@name");
                        if (!baseTable.isEmpty())
                            pass.addIdAndName(pass.fileName + kSeparator + baseTable, field);
                        continue;
                    }
                    if (!parent.hasName("TargetFields")) {
                        qCDebug(lcQuery).noquote() << QStringLiteral("BAD FIELD REFERENCE - ") + parentName(field);
                        continue;
                    }
                    const XmlNode table = xpathFirstNode(field, "./../../Table/@name");
                    if (!table)
                        continue;
                    tableOccurrence = table.stringValue();
                }
                // The reference that first resolves a name decides its file;
                // every reference of one name resolves alike.
                const Resolved occurrence = resolve(tableOccurrence, field);
                if (occurrence.found)
                    pass.addIdAndName(occurrence.file + kSeparator + occurrence.baseTable, field);
            }
        });
    return m_universalFieldReferenceSet;
}

// Table occurrences are always keyed with the file that uses them.
QSet<QString> References::buildUniversalTOReferenceSet()
{
    buildSetOnce(*this, m_files, m_universalTOReferenceSetOnce, m_universalTOReferenceSet, "table occurrence",
        [this](DocumentPass &pass, const XMLFileDataPtr &) {
            for (const QString &name : referenceIndexForNode(pass.root)->tableOccurrenceReferences())
                pass.keys.append(pass.fileName + kSeparator + name);
        });
    return m_universalTOReferenceSet;
}

} // namespace vantrel
