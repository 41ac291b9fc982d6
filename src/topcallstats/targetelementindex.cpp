/*
 * Builds, for one report section at a time, a hash from id to the first matching catalog element,
 * using one walk of the libxml2 tree. build visits every File child of an FMPReport root and keys
 * elements by their id attribute; fields are keyed by table id and field id together. prepare
 * stores each section's hash once, and find looks the id up there. find wraps the stored raw node
 * together with the kept document's data.
 */
#include "topcallstats/targetelementindex.h"

#include "model/elementwalk.h"
#include "model/rawxml.h"

#include <libxml/tree.h>

#include <initializer_list>

namespace vantrel {

namespace {

// The element children of `parent` with that name, in order.
template <typename Fn> void forEachChild(xmlNode *parent, const char *name, Fn fn)
{
    // Only direct children are visited; deeper matches are left to the caller's nesting of calls.
    for (xmlNode *child = parent->children; child; child = child->next) {
        if (rawxml::namedWithoutNamespace(child, name))
            fn(child);
    }
}

// Whether the node has an "id" attribute, and its value.
bool idOf(xmlNode *node, QString *id)
{
    // Reads only an id attribute with no namespace. libxml2 returns a fresh copy, or null when the
    // attribute is absent, and the copy must be released with xmlFree.
    xmlChar *value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar *>("id"));
    if (!value)
        return false;
    *id = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return true;
}

// The control character 0x1F separates the two ids so that they cannot run together. Table "1"
// with field "23" becomes "1\x1F23", which differs from table "12" with field "3", "12\x1F3".
QString fieldKey(const QString &tableId, const QString &id) { return tableId + QChar(0x1F) + id; }

} // namespace

TargetElementIndex::TargetElementIndex(XmlDocument document)
    : m_document(std::move(document))
{ }

XmlNode TargetElementIndex::find(Section section, const QString &id, const QString &tableId) const
{
    const std::optional<Ids> &index = m_sections[size_t(section)];
    if (!index)
        return {};
    // Field look-ups need the same composite key that build stored. Called with an empty tableId,
    // find misses every field whose table has an id.
    const auto found = index->constFind(section == Section::field ? fieldKey(tableId, id) : id);
    if (found == index->constEnd())
        return {};
    return XmlNode(*found, m_document.data());
}

// Builds a section at most once, and later calls are no-ops. This mutates m_sections, so all
// prepare calls must finish before any concurrent find.
void TargetElementIndex::prepare(Section section)
{
    std::optional<Ids> &slot = m_sections[size_t(section)];
    if (!slot)
        slot = build(section);
}

TargetElementIndex::Ids TargetElementIndex::build(Section section) const
{
    Ids index;
    // A null document gives an empty hash, so the section counts as prepared but finds nothing.
    xmlDoc *doc = m_document.isNull() ? nullptr : m_document.raw();
    xmlNode *root = doc ? xmlDocGetRootElement(doc) : nullptr;
    // Any other root element also yields an empty hash.
    if (!root || !rawxml::namedWithoutNamespace(root, "FMPReport"))
        return index;

    auto add = [&index](xmlNode *node, const QString &key) {
        // The first insertion wins, so a duplicate id keeps the element that comes earlier in
        // document order, as the first XPath match would.
        if (!index.contains(key))
            index.insert(key, node);
    };
    auto addById = [&](xmlNode *node) {
        QString id;
        if (idOf(node, &id))
            add(node, id);
    };
    // The elements named `element` whose parent is the catalog or a folder
    // ("Group") at any depth below it, in document order.
    auto inFolders = [&](xmlNode *catalog, const char *element) {
        // Nested folders are reached because the walk goes to any depth. An element under some
        // other kind of parent is left out.
        forEachElementBelow(catalog, [&](xmlNode *node) {
            if (rawxml::namedWithoutNamespace(node, element)
                && (node->parent == catalog || rawxml::namedWithoutNamespace(node->parent, "Group")))
                addById(node);
        });
    };

    // The ids of all File elements share one hash, so for a duplicate id an element in an earlier
    // File shadows one in a later File.
    forEachChild(root, "File", [&](xmlNode *file) {
        switch (section) {
        case Section::field:
            forEachChild(file, "BaseTableCatalog", [&](xmlNode *catalog) {
                forEachChild(catalog, "BaseTable", [&](xmlNode *table) {
                    QString tableId;
                    // A table without an id contributes none of its fields.
                    if (!idOf(table, &tableId))
                        return;
                    forEachChild(table, "FieldCatalog", [&](xmlNode *fields) {
                        forEachChild(fields, "Field", [&](xmlNode *field) {
                            QString id;
                            if (idOf(field, &id))
                                add(field, fieldKey(tableId, id));
                        });
                    });
                });
            });
            break;
        case Section::table:
            forEachChild(file, "BaseTableCatalog", [&](xmlNode *c) { forEachChild(c, "BaseTable", addById); });
            break;
        case Section::fileReference:
            forEachChild(
                file, "ExternalDataSourcesCatalog", [&](xmlNode *c) { forEachChild(c, "FileReference", addById); });
            break;
        case Section::layout:
            forEachChild(file, "LayoutCatalog", [&](xmlNode *c) { inFolders(c, "Layout"); });
            break;
        case Section::script:
            forEachChild(file, "ScriptCatalog", [&](xmlNode *c) { inFolders(c, "Script"); });
            break;
        case Section::theme:
            forEachChild(file, "ThemeCatalog", [&](xmlNode *c) { forEachChild(c, "Theme", addById); });
            break;
        case Section::valueList:
            forEachChild(file, "ValueListCatalog", [&](xmlNode *c) { forEachChild(c, "ValueList", addById); });
            break;
        // count is only the size of the section array and indexes nothing.
        case Section::count:
            break;
        }
    });
    return index;
}

} // namespace vantrel
