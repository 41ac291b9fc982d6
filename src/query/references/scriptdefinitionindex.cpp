/*
 * Fills a ScriptDefinitionIndex in a single walk of the raw libxml2 tree, from FMPReport to each
 * File and then to each ScriptCatalog. It keeps only Script elements that sit directly in the
 * catalog or whose parent is a Group, keyed by the text of their id and name attributes.
 */
#include "query/references/scriptdefinitionindex.h"

#include "model/rawxml.h"

namespace vantrel {

using namespace rawxml;

std::shared_ptr<const ScriptDefinitionIndex> ScriptDefinitionIndex::build(const XmlDocument &document)
{
    auto index = std::make_shared<ScriptDefinitionIndex>();
    // A null or empty document still yields a valid, empty index, so callers always get an index
    // to query.
    if (document.isNull() || !document.raw())
        return index;
    // Each stored XmlNode is built with the document's shared data.
    const std::shared_ptr<const XmlDocumentData> data = document.data();
    xmlNode *report = xmlDocGetRootElement(document.raw());
    if (!named(report, "FMPReport"))
        return index;

    for (xmlNode *file = report->children; file; file = file->next) {
        if (!named(file, "File"))
            continue;
        for (xmlNode *catalog = file->children; catalog; catalog = catalog->next) {
            if (!named(catalog, "ScriptCatalog"))
                continue;
            // Every element below the catalog, steps included: a Group may
            // stand anywhere below it and still hold definitions.
            for (xmlNode *node = nextElement(catalog, catalog); node; node = nextElement(node, catalog)) {
                if (!named(node, "Script") || !(node->parent == catalog || named(node->parent, "Group")))
                    continue;
                const xmlAttr *id = attribute(node, "id");
                const xmlAttr *name = attribute(node, "name");
                // A script lacking either attribute is never indexed, so find cannot return it.
                if (!id || !name)
                    continue;
                std::pair<QString, QString> key { attributeText(id), attributeText(name) };
                if (!index->m_scripts.contains(key)) // the first in document order wins
                    index->m_scripts.insert(std::move(key), XmlNode(node, data));
            }
        }
    }
    return index;
}

} // namespace vantrel
