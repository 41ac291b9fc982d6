#pragma once

#include "model/xmldocument.h"

#include <initializer_list>

namespace vantrel {

// Searches of a subtree that XPath would make slow on large reports: one
// walk of the tree, no node-set merging. Each gives the nodes, in document
// order, that the XPath expression it names gives.

// Named "Chunk" with a "type" attribute equal to one of the given types.
struct ChunkTypes {
    const char *first;
    const char *second = nullptr;
};

// ".//Chunk[@type='A'] | .//Chunk[@type='B']" with `top` as context: the
// matching elements below it (a document node searches the whole report).
XmlNodeList chunksBelow(const XmlNode &top, ChunkTypes types);

// The elements below `top` named `name` (".//name"), optionally only those
// whose attribute `attribute` is present and not empty (".//name[@a != '']").
XmlNodeList elementsBelow(const XmlNode &top, const char *name, const char *nonEmptyAttribute = nullptr);

// ".//name[not(parent::parentName)]" with `top` as context.
XmlNodeList elementsBelowNotIn(const XmlNode &top, const char *name, const char *parentName);

// ".//name[@attribute='value']" with `top` as context.
XmlNodeList elementsBelowWithAttribute(const XmlNode &top, const char *name, const char *attribute, const char *value);

// The string values of chunksBelow(top, types), in the same order, read
// without a node handle for each.
QStringList chunkTextsBelow(const XmlNode &top, ChunkTypes types);

// "/FMPReport/File//Chunk[@type='A'] | ...": the matching chunks of the
// report's files.
XmlNodeList chunksInReportFiles(const XmlNode &anyNodeOfReport, ChunkTypes types);

// "/FMPReport/File//name[@a != '']": elementsBelow over the report's files.
XmlNodeList elementsInReportFiles(
    const XmlNode &anyNodeOfReport, const char *name, const char *nonEmptyAttribute = nullptr);

// "/FMPReport/File/C/E | /FMPReport/File/C//Group/E" for a catalog C and an
// element name E: the elements at the top of the catalogs and in their
// folders at any depth.
XmlNodeList catalogElements(const XmlNode &anyNodeOfReport, const char *catalog, const char *name);

// "/FMPReport/File/C//E" for each element name E of `names` together, in
// document order; with `inCatalogOrFolder` only those at the top of the
// catalog or in a folder, as catalogElements gives them. The comparisons
// list folders ({"Group"} without) and entries with their folders
// ({"Script", "Group"} with) this way.
XmlNodeList catalogDescendants(const XmlNode &anyNodeOfReport, const char *catalog,
    std::initializer_list<const char *> names, bool inCatalogOrFolder);

// catalogElements(..., "LayoutCatalog", "Layout"): the layouts and
// separators, found once for each report and kept with it.
XmlNodeList catalogLayouts(const XmlNode &anyNodeOfReport);

// "./name" of each element, in order: their children of that name.
XmlNodeList childrenNamed(const XmlNodeList &elements, const char *name);

// "/FMPReport/File": the File elements of the report's root element.
XmlNodeList reportFileElements(const XmlNode &anyNodeOfReport);

} // namespace vantrel
