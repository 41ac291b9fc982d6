#include "query/references/referenceindex.h"

#include "detail/scriptcallingsteps.h"
#include "model/rawxml.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

using namespace rawxml;
using Q = XMLQueryType;
using Section = ReferenceIndex::Section;
using Entries = ReferenceIndex::Entries;

bool attributeIs(const xmlNode *element, const char *name, const char *value)
{
    const xmlAttr *a = attribute(element, name);
    return a && attributeText(a) == QLatin1String(value);
}

Section sectionNamed(const xmlNode *catalog)
{
    static const std::pair<const char *, Section> sections[] = {
        { "BaseTableCatalog", Section::BaseTableCatalog },
        { "LayoutCatalog", Section::LayoutCatalog },
        { "ScriptCatalog", Section::ScriptCatalog },
        { "ValueListCatalog", Section::ValueListCatalog },
        { "RelationshipGraph", Section::RelationshipGraph },
        { "PrivilegesCatalog", Section::PrivilegesCatalog },
        { "CustomMenuCatalog", Section::CustomMenuCatalog },
        { "Options", Section::Options },
    };
    for (const auto &[name, section] : sections) {
        if (named(catalog, name))
            return section;
    }
    return Section::Other;
}

// A child of /FMPReport/File.
bool isFileCatalog(const xmlNode *node)
{
    const xmlNode *file = node ? node->parent : nullptr;
    return file && named(file, "File") && named(file->parent, "FMPReport") && file->parent->parent
        && file->parent->parent->type == XML_DOCUMENT_NODE;
}

// A LeftTable or RightTable of /FMPReport/File/RelationshipGraph/RelationshipList/Relationship.
bool isRelationshipSide(const xmlNode *node)
{
    if (!named(node, "LeftTable") && !named(node, "RightTable"))
        return false;
    const xmlNode *relationship = node->parent;
    if (!named(relationship, "Relationship") || !named(relationship->parent, "RelationshipList"))
        return false;
    const xmlNode *graph = relationship->parent->parent;
    return named(graph, "RelationshipGraph") && isFileCatalog(graph);
}

QString nameAttributeText(const xmlNode *element)
{
    const xmlAttr *name = attribute(element, "name");
    return name ? attributeText(name) : QString();
}

// The catalog of an element: the ancestor-or-self whose parent is a File
// element directly below the root element FMPReport.
Section sectionOf(const xmlNode *node)
{
    for (const xmlNode *n = node; n && n->parent; n = n->parent) {
        const xmlNode *file = n->parent;
        if (named(file, "File") && file->parent && file->parent->type == XML_ELEMENT_NODE
            && named(file->parent, "FMPReport") && file->parent->parent
            && file->parent->parent->type == XML_DOCUMENT_NODE)
            return sectionNamed(n);
    }
    return Section::None;
}

bool isCallingStep(const xmlNode *step)
{
    const xmlAttr *id = attribute(step, "id");
    if (!id)
        return false;
    return isScriptCallingStepID(attributeText(id));
}

bool hasAncestorCallingStep(const xmlNode *node)
{
    for (const xmlNode *n = node->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        if (named(n, "Step") && isCallingStep(n))
            return true;
    }
    return false;
}

// A Go to Related Record step whose option is on: "Step[@id='74']/Option[@state='True']".
bool isRelatedRecordStepShowingRelatedFile(const xmlNode *step)
{
    if (!named(step, "Step") || !attributeIs(step, "id", "74"))
        return false;
    for (const xmlNode *child = step->children; child; child = child->next) {
        if (named(child, "Option") && attributeIs(child, "state", "True"))
            return true;
    }
    return false;
}

// The names of the Table children of every ancestor import step (id 35).
QStringList importTableNames(const xmlNode *field)
{
    QStringList names;
    for (const xmlNode *n = field->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        if (!named(n, "Step") || !attributeIs(n, "id", "35"))
            continue;
        for (const xmlNode *child = n->children; child; child = child->next) {
            if (!named(child, "Table"))
                continue;
            if (const xmlAttr *name = attribute(child, "name")) {
                const QString text = attributeText(name);
                if (!names.contains(text))
                    names.append(text);
            }
        }
    }
    return names;
}

// Entries of two lists merged into document order, a node found in both once.
XmlNodeList mergedInDocumentOrder(Entries entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    XmlNodeList nodes;
    nodes.reserve(entries.size());
    qsizetype last = -1;
    for (const auto &entry : std::as_const(entries)) {
        if (entry.order == last)
            continue;
        last = entry.order;
        nodes.append(entry.node);
    }
    return nodes;
}

} // namespace

bool ReferenceIndex::inSections(Section section, std::initializer_list<Section> sections)
{
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

std::shared_ptr<const ReferenceIndex> ReferenceIndex::build(const XmlDocument &document)
{
    auto index = std::make_shared<ReferenceIndex>();
    index->m_document = document;
    if (document.isNull() || !document.raw())
        return index;
    const std::shared_ptr<const XmlDocumentData> data = document.data();

    qsizetype order = 0;
    xmlNode *node = xmlDocGetRootElement(document.raw());
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            ++order;
            if ((named(node, "Table") && !named(node->parent, "TableList")) || isRelationshipSide(node))
                index->m_tableOccurrenceReferences.append(nameAttributeText(node));
            if (const xmlAttr *table = attribute(node, "table"))
                index->m_tableOccurrenceReferences.append(attributeText(table));
            const bool field = named(node, "Field");
            const bool script = !field && named(node, "Script");
            const bool layout = !field && !script && named(node, "Layout");
            if (field || script || layout) {
                const xmlAttr *name = attribute(node, "name");
                if (field && name) {
                    const QString fieldName = attributeText(name);
                    if (const xmlAttr *table = attribute(node, "table")) {
                        Entry entry { XmlNode(node, data), order, sectionOf(node) };
                        entry.onLayoutObject
                            = named(node->parent, "DDRInfo") && named(node->parent->parent, "FieldObj");
                        index->m_qualifiedFields[{ attributeText(table), fieldName }].append(entry);
                    }
                    const xmlAttr *map = attribute(node, "map");
                    if (map && attributeText(map) != QLatin1String("DoNotImport")) {
                        const QStringList tables = importTableNames(node);
                        if (!tables.isEmpty()) {
                            const Entry entry { XmlNode(node, data), order, sectionOf(node) };
                            for (const QString &tableName : tables)
                                index->m_importTargets[{ tableName, fieldName }].append(entry);
                        }
                    }
                } else if (name) {
                    if (const xmlAttr *id = attribute(node, "id")) {
                        Entry entry { XmlNode(node, data), order, sectionOf(node) };
                        const Key key { attributeText(id), attributeText(name) };
                        if (script) {
                            entry.inCallingStep = hasAncestorCallingStep(node);
                            index->m_scripts[key].append(entry);
                        } else {
                            entry.relatedRecordLayout = isRelatedRecordStepShowingRelatedFile(node->parent);
                            index->m_layouts[key].append(entry);
                        }
                    }
                }
            }
        }
        // Pre-order: first child, else next sibling, else the next sibling
        // of the nearest ancestor that has one.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next) {
            node = node->parent;
            if (node && node->type == XML_DOCUMENT_NODE)
                node = nullptr;
        }
        if (node)
            node = node->next;
    }
    return index;
}

XmlNodeList ReferenceIndex::fieldReferences(
    XMLQueryType kind, const QString &fieldName, const QString &tableOccurrence) const
{
    const Key key { tableOccurrence, fieldName };
    const Entries qualified = m_qualifiedFields.value(key);
    const Entries imported = m_importTargets.value(key);
    Entries found;
    const auto take = [&found](const Entries &entries, auto keep) {
        for (const Entry &entry : entries) {
            if (keep(entry))
                found.append(entry);
        }
    };
    const auto in = [](std::initializer_list<Section> sections) {
        return [sections](const Entry &entry) { return inSections(entry.section, sections); };
    };
    switch (kind) {
    case Q::tableFields_OnLayouts:
        take(qualified,
            [](const Entry &entry) { return entry.section == Section::LayoutCatalog && entry.onLayoutObject; });
        break;
    case Q::tableFields_LayoutReferences:
        take(qualified, in({ Section::LayoutCatalog }));
        take(imported, in({ Section::LayoutCatalog }));
        break;
    case Q::tableFields_ScriptReferences:
        take(qualified, in({ Section::ScriptCatalog }));
        take(imported, in({ Section::ScriptCatalog }));
        break;
    case Q::tableFields_FieldReferences:
        take(qualified, in({ Section::BaseTableCatalog }));
        break;
    case Q::tableFields_ValueListReferences:
        take(qualified, in({ Section::ValueListCatalog }));
        break;
    case Q::tableFields_RelationshipGraphReferences:
        take(qualified, in({ Section::RelationshipGraph }));
        break;
    case Q::tableFields_OtherReferences:
        take(qualified, in({ Section::PrivilegesCatalog, Section::CustomMenuCatalog }));
        take(imported, in({ Section::CustomMenuCatalog }));
        break;
    case Q::tableFields_AllReferences:
        take(qualified, [](const Entry &entry) { return entry.section != Section::None; });
        take(imported, [](const Entry &entry) { return entry.section != Section::None; });
        break;
    default:
        break;
    }
    return mergedInDocumentOrder(std::move(found));
}

namespace {

template <typename Keep>
XmlNodeList entryNodes(
    const QHash<std::pair<QString, QString>, Entries> &entries, const QString &id, const QString &name, Keep keep)
{
    XmlNodeList nodes;
    const auto found = entries.constFind({ id, name });
    if (found == entries.cend())
        return nodes;
    nodes.reserve(found->size());
    for (const ReferenceIndex::Entry &entry : *found) {
        if (keep(entry))
            nodes.append(entry.node);
    }
    return nodes;
}

} // namespace

XmlNodeList ReferenceIndex::scriptReferences(const QString &id, const QString &name) const
{
    return entryNodes(m_scripts, id, name, [](const Entry &entry) {
        return inSections(entry.section,
            { Section::LayoutCatalog, Section::ScriptCatalog, Section::Options, Section::CustomMenuCatalog });
    });
}

XmlNodeList ReferenceIndex::scriptsInCallingSteps(const QString &id, const QString &name) const
{
    return entryNodes(m_scripts, id, name,
        [](const Entry &entry) { return entry.section == Section::ScriptCatalog && entry.inCallingStep; });
}

XmlNodeList ReferenceIndex::layoutElements(const QString &id, const QString &name) const
{
    return entryNodes(m_layouts, id, name, [](const Entry &) { return true; });
}

XmlNodeList ReferenceIndex::relatedRecordLayouts(const QString &id, const QString &name) const
{
    return entryNodes(m_layouts, id, name, [](const Entry &entry) { return entry.relatedRecordLayout; });
}

} // namespace vantrel
