#pragma once

#include "model/relationshipmap.h"
#include "model/xmldocument.h"

namespace vantrel {

// Building the relationship map of one report (the map itself is a fact of the
// file's record, in the model).
TableOccurrenceMapItem buildTableOccurrenceMapItem(const XmlNode &table);
RelationshipMapItem buildRelationshipMapItem(const XmlNode &relationship);
// Never fails: a null document or a missing catalog gives empty lists.
TableOccurrenceRelationshipMapPtr buildRelationshipMap(const XmlDocument &document);

} // namespace vantrel
