#pragma once

#include "model/xmldocument.h"

namespace vantrel {

// Where the elements of one compared category lie in a report. The section
// comparison extracts its rows by these paths and finds an element again by
// them, so both read the same table.
struct CatalogPath {
    const char *category;
    const char *xpath;
    // For a catalog with folders: the catalog and the element the XPath
    // selects, walked instead (its descendant step would visit every step or
    // layout object).
    const char *folderedCatalog = nullptr;
    const char *member = nullptr;
};

// The path of a category ("Table", "ScriptGroup", ...); none for a category
// that is not a catalog's.
const CatalogPath *catalogPath(const char *category);

// The path's elements of the report that holds the node, in document order.
XmlNodeList catalogPathElements(const XmlNode &anyNodeOfReport, const CatalogPath &path);

} // namespace vantrel
