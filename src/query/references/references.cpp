/*
 * Creates the two per-report index caches this object owns and answers each index request by
 * handing the node's document to the matching cache.
 */
#include "query/references/references.h"

#include "query/references/referenceindex.h"
#include "query/references/scriptdefinitionindex.h"

namespace vantrel {

References::References(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail)
    : m_controller(controller)
    , m_files(files)
    , m_detail(detail)
    , m_referenceIndexCache(std::make_unique<ReferenceIndexCache>())
    , m_scriptDefinitionIndexCache(std::make_unique<ScriptDefinitionIndexCache>())
{ }

// Defaulted here, where both cache types are complete, because the header only forward-declares
// them for its unique pointers.
References::~References() = default;

std::shared_ptr<const ReferenceIndex> References::referenceIndexForNode(const XmlNode &node)
{
    // Only the node's document is passed on, so which node of a report is given does not matter.
    return m_referenceIndexCache->indexFor(node.document());
}

std::shared_ptr<const ScriptDefinitionIndex> References::scriptDefinitionIndexForNode(const XmlNode &node)
{
    return m_scriptDefinitionIndexCache->indexFor(node.document());
}

} // namespace vantrel
