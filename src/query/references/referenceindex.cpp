/*
 * Builds a per-document index of where fields, scripts and layouts are named, so reference queries
 * need no XPath. build cuts the libxml tree into stretches that follow each other in pre-order and
 * visits each stretch concurrently into its own IndexPart. It then joins the parts on one thread,
 * offsetting each part's element counter so every entry carries its global document order. Entries
 * are filed under (occurrence, field) for qualified fields and import targets, and under (id,
 * name) for scripts and layouts. The query methods filter them by catalog section and flags.
 */
#include "query/references/referenceindex.h"

#include "detail/scriptcallingsteps.h"
#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "platform/dispatch.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vantrel {

namespace {

using namespace rawxml;
using Q = XMLQueryType;
using Section = ReferenceIndex::Section;
using Entries = ReferenceIndex::Entries;

// False when the attribute is absent; otherwise the text must match exactly.
bool attributeIs(const xmlNode *element, const char *name, const char *value)
{
    const xmlAttr *a = attribute(element, name);
    return a && attributeText(a) == QLatin1String(value);
}

// Any other child of File maps to Other, which differs from None: None means the node lies under
// no File catalog at all.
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
    // True only when the parent is File, whose parent FMPReport is the root element, shown by its
    // own parent being the document node. A null node gives false.
    const xmlNode *file = node ? node->parent : nullptr;
    return file && named(file, "File") && named(file->parent, "FMPReport") && file->parent->parent
        && file->parent->parent->type == XML_DOCUMENT_NODE;
}

// A LeftTable or RightTable of /FMPReport/File/RelationshipGraph/RelationshipList/Relationship.
bool isRelationshipSide(const xmlNode *node)
{
    // LeftTable or RightTable elements anywhere else are not treated as occurrence references.
    if (!named(node, "LeftTable") && !named(node, "RightTable"))
        return false;
    const xmlNode *relationship = node->parent;
    if (!named(relationship, "Relationship") || !named(relationship->parent, "RelationshipList"))
        return false;
    const xmlNode *graph = relationship->parent->parent;
    return named(graph, "RelationshipGraph") && isFileCatalog(graph);
}

// Empty when there is no name, so a nameless Table still adds an empty string to the occurrence
// references.
QString nameAttributeText(const xmlNode *element)
{
    const xmlAttr *name = attribute(element, "name");
    return name ? attributeText(name) : QString();
}

// The catalog of an element: the ancestor-or-self whose parent is a File
// element directly below the root element FMPReport.
Section sectionOf(const xmlNode *node)
{
    // Walks up to the first ancestor-or-self whose parent is the top-level File. For example, a
    // Field inside /FMPReport/File/ScriptCatalog/Script/StepList/Step stops at ScriptCatalog. The
    // root and File themselves give None.
    for (const xmlNode *n = node; n && n->parent; n = n->parent) {
        const xmlNode *file = n->parent;
        if (named(file, "File") && file->parent && file->parent->type == XML_ELEMENT_NODE
            && named(file->parent, "FMPReport") && file->parent->parent
            && file->parent->parent->type == XML_DOCUMENT_NODE)
            return sectionNamed(n);
    }
    return Section::None;
}

// A step without an id is never a calling step.
bool isCallingStep(const xmlNode *step)
{
    const xmlAttr *id = attribute(step, "id");
    if (!id)
        return false;
    return isScriptCallingStepID(attributeText(id));
}

bool hasAncestorCallingStep(const xmlNode *node)
{
    // Checks every enclosing Step up to the document node, not only the nearest one.
    for (const xmlNode *n = node->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        if (named(n, "Step") && isCallingStep(n))
            return true;
    }
    return false;
}

// A Go to Related Record step whose option is on: "Step[@id='74']/Option[@state='True']".
bool isRelatedRecordStepShowingRelatedFile(const xmlNode *step)
{
    // Only direct Option children of the step count.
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
    // Gathers from every enclosing import step, nearest first, skipping repeated names. A field
    // outside any import step gives an empty list.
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
    // An element filed in both maps shares one order value, so sorting puts its copies next to
    // each other and only the first is kept. last starts at -1 because orders start at 1.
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

namespace {

// What one stretch of the document adds to the index, in document order,
// before it joins the others. Entries keep the raw node; the handle that
// shares the document is made when the stretches are joined, on one thread.
struct IndexPart {
    // Key is (occurrence, field) for the two field maps and (id, name) for scripts and layouts,
    // matching what the query methods look up.
    struct Found {
        enum Map : quint8 { QualifiedField, ImportTarget, Script, Layout } map;
        std::pair<QString, QString> key;
        xmlNode *node = nullptr;
        qsizetype order = 0; // among the part's elements, from 1
        ReferenceIndex::Section section = ReferenceIndex::Section::None;
        bool onLayoutObject = false;
        bool inCallingStep = false;
        bool relatedRecordLayout = false;
    };
    std::vector<Found> found;
    // Every occurrence name the stretch mentions, with duplicates, appended in stretch order.
    QStringList tableOccurrenceReferences;
    qsizetype elements = 0;
};

// One element's contribution.
void visitElement(xmlNode *node, IndexPart &part)
{
    // Every element advances the counter, even one that adds nothing, so orders stay comparable
    // across parts once offset.
    const qsizetype order = ++part.elements;
    // A Table under a TableList is excluded, so only uses of a table name are collected here.
    if ((named(node, "Table") && !named(node->parent, "TableList")) || isRelationshipSide(node))
        part.tableOccurrenceReferences.append(nameAttributeText(node));
    if (const xmlAttr *table = attribute(node, "table"))
        part.tableOccurrenceReferences.append(attributeText(table));
    const bool field = named(node, "Field");
    const bool script = !field && named(node, "Script");
    const bool layout = !field && !script && named(node, "Layout");
    if (!field && !script && !layout)
        return;
    const xmlAttr *name = attribute(node, "name");
    using Found = IndexPart::Found;
    if (field && name) {
        const QString fieldName = attributeText(name);
        if (const xmlAttr *table = attribute(node, "table")) {
            Found entry { Found::QualifiedField, { attributeText(table), fieldName }, node, order, sectionOf(node) };
            // This flag is what tableFields_OnLayouts needs: a Field directly inside a FieldObj's
            // DDRInfo.
            entry.onLayoutObject = named(node->parent, "DDRInfo") && named(node->parent->parent, "FieldObj");
            part.found.push_back(std::move(entry));
        }
        const xmlAttr *map = attribute(node, "map");
        if (map && attributeText(map) != QLatin1String("DoNotImport")) {
            const QStringList tables = importTableNames(node);
            // When there is no enclosing import step nothing is pushed, so the ancestor walk of
            // sectionOf is skipped.
            const Section section = tables.isEmpty() ? Section::None : sectionOf(node);
            for (const QString &tableName : tables)
                part.found.push_back({ Found::ImportTarget, { tableName, fieldName }, node, order, section });
        }
    } else if (!field && name) {
        if (const xmlAttr *id = attribute(node, "id")) {
            // Scripts and layouts need both id and name. A Layout's flag looks only at its parent
            // step.
            Found entry { script ? Found::Script : Found::Layout, { attributeText(id), attributeText(name) }, node,
                order, sectionOf(node) };
            if (script)
                entry.inCallingStep = hasAncestorCallingStep(node);
            else
                entry.relatedRecordLayout = isRelatedRecordStepShowingRelatedFile(node->parent);
            part.found.push_back(std::move(entry));
        }
    }
}

// Every element of the subtree, in pre-order.
void visitSubtree(xmlNode *top, IndexPart &part)
{
    forEachElementInDocumentOrder(top, [&part](xmlNode *node) { visitElement(node, part); });
}

// The document cut into stretches that follow one another in pre-order:
// the root, the File elements and every catalog element on their own, the
// children of a catalog in runs, anything else whole. Joined in this order
// they give the elements in document order, so each stretch can be read on
// its own core.
struct Stretch {
    xmlNode *node = nullptr;
    xmlNode *last = nullptr; // the subtrees from node to last (siblings), or only node itself when null
};

// Children of a catalog are grouped 512 at a time; a catalog with 1300 children gives runs of 512,
// 512 and 276.
constexpr int kRunLength = 512;

// Depth 0 is the root, 1 its children such as File, and 2 the catalogs. Each of these becomes a
// one-element stretch pushed before its children's stretches, which keeps pre-order. Children
// below depth 2 go into runs, and non-element children are skipped.
void cutIntoStretches(xmlNode *node, int depth, std::vector<Stretch> &stretches)
{
    if (node->type != XML_ELEMENT_NODE)
        return;
    stretches.push_back({ node, nullptr });
    xmlNode *runStart = nullptr;
    xmlNode *runEnd = nullptr;
    int runLength = 0;
    for (xmlNode *child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (depth < 2) {
            cutIntoStretches(child, depth + 1, stretches);
            continue;
        }
        if (!runStart)
            runStart = child;
        runEnd = child;
        if (++runLength == kRunLength) {
            stretches.push_back({ runStart, runEnd });
            runStart = nullptr;
            runLength = 0;
        }
    }
    if (runStart)
        stretches.push_back({ runStart, runEnd });
}

void visitStretch(const Stretch &stretch, IndexPart &part)
{
    // A one-element stretch covers only that element; its children arrive in later stretches. A
    // run walks next links from node to last, so last must be a later sibling.
    if (!stretch.last) {
        visitElement(stretch.node, part);
        return;
    }
    for (xmlNode *n = stretch.node;; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            visitSubtree(n, part);
        if (n == stretch.last)
            break;
    }
}

} // namespace

std::shared_ptr<const ReferenceIndex> ReferenceIndex::build(const XmlDocument &document)
{
    auto index = std::make_shared<ReferenceIndex>();
    // The document is stored even when the index stays empty, so a null document or a missing root
    // gives an index with no entries.
    index->m_document = document;
    if (document.isNull() || !document.raw())
        return index;
    const std::shared_ptr<const XmlDocumentData> data = document.data();
    xmlNode *root = xmlDocGetRootElement(document.raw());
    if (!root)
        return index;

    // Levels: the root element (0), its children such as File (1) and
    // theirs, the catalogs (2), whose children are read in runs.
    std::vector<Stretch> stretches;
    cutIntoStretches(root, 0, stretches);
    std::vector<IndexPart> parts(stretches.size());
    // Each task writes only its own IndexPart, so the parts share no mutable state while they are
    // filled.
    Dispatch::concurrentForEach(stretches.size(), [&](std::size_t i) { visitStretch(stretches[i], parts[i]); });

    // In the order of IndexPart::Found::Map.
    const std::array<QHash<Key, Entries> *, 4> maps { &index->m_qualifiedFields, &index->m_importTargets,
        &index->m_scripts, &index->m_layouts };
    // Entry counts per map, used to reserve the hashes. This is an upper bound on the keys.
    std::array<qsizetype, 4> counts {};
    for (const IndexPart &part : parts) {
        for (const IndexPart::Found &found : part.found)
            ++counts[found.map];
    }
    for (std::size_t map = 0; map < maps.size(); ++map)
        maps[map]->reserve(counts[map]);
    qsizetype before = 0; // elements of the earlier parts
    for (IndexPart &part : parts) {
        index->m_tableOccurrenceReferences.append(part.tableOccurrenceReferences);
        for (IndexPart::Found &found : part.found) {
            // Global order is the part's offset plus its local order: with earlier parts of 3 and
            // 5 elements, local order 2 becomes 10.
            Entry entry { XmlNode(found.node, data), before + found.order, found.section };
            entry.onLayoutObject = found.onLayoutObject;
            entry.inCallingStep = found.inCallingStep;
            entry.relatedRecordLayout = found.relatedRecordLayout;
            (*maps[found.map])[std::move(found.key)].append(std::move(entry));
        }
        before += part.elements;
        // Frees the part's data once it has been merged.
        part = IndexPart();
    }
    return index;
}

// value() returns an empty list for a missing key. Each case keeps the sections that
// fieldReferenceXPath searches for the same kind. AllReferences keeps anything under a File
// catalog, including Other. Unknown kinds give an empty list.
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

// constFind leaves the hash unchanged on a miss. Entries come out in join order, which is document
// order.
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

// Script mentions in value lists, the relationship graph or privileges are excluded.
XmlNodeList ReferenceIndex::scriptReferences(const QString &id, const QString &name) const
{
    return entryNodes(m_scripts, id, name, [](const Entry &entry) {
        return inSections(entry.section,
            { Section::LayoutCatalog, Section::ScriptCatalog, Section::Options, Section::CustomMenuCatalog });
    });
}

// Only scripts nested in a calling step inside the ScriptCatalog.
XmlNodeList ReferenceIndex::scriptsInCallingSteps(const QString &id, const QString &name) const
{
    return entryNodes(m_scripts, id, name,
        [](const Entry &entry) { return entry.section == Section::ScriptCatalog && entry.inCallingStep; });
}

// Every Layout element with this id and name, in any section.
XmlNodeList ReferenceIndex::layoutElements(const QString &id, const QString &name) const
{
    return entryNodes(m_layouts, id, name, [](const Entry &) { return true; });
}

// Only layouts named directly by a Go to Related Record step whose option is on.
XmlNodeList ReferenceIndex::relatedRecordLayouts(const QString &id, const QString &name) const
{
    return entryNodes(m_layouts, id, name, [](const Entry &entry) { return entry.relatedRecordLayout; });
}

} // namespace vantrel
