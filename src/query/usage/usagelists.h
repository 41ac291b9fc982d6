#pragma once

#include "model/browseritem.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vantrel {

// Helpers shared by the usage lists (custom functions, functions, global
// variables, script steps).

// Sorts ascending by name, compared by code point after canonical
// composition (so canonically equivalent names are equal), in lower case
// when `lowerCase`; equal names keep their order.
void sortByCodePointName(BrowserItemList &items, bool lowerCase);

// The name of the file a report node belongs to ("/FMPReport/File/@name"),
// empty when the report names none.
QString usageFileName(const XmlNode &node);

// The use items of one usage list by key, keys in the order first met.
struct UsageMap {
    QStringList keys;
    QHash<QString, BrowserItemList> uses;

    // The key's list, made (and the key recorded) on first use.
    BrowserItemList &usesOf(const QString &key);
    // Appends every list of `later` after this map's own.
    void append(UsageMap &&later);
};

// The nodes of a report that can mention a "$$" variable, outside disabled
// steps, in document order: found in one walk of the tree, and by the XPath
// union the walk replaces.
XmlNodeList mentionNodesByWalk(const XmlNode &fileNode);
XmlNodeList mentionNodesByXPath(const XmlNode &fileNode);

// Runs task(node, map) for every file node concurrently, each into a map of
// its own, and joins the maps in input order once all have finished, so the
// result never depends on which task ends first.
UsageMap collectUsagePerFile(
    const XmlNodeList &fileNodes, const std::function<void(const XmlNode &fileNode, UsageMap &map)> &task);

// Adds AGGREGATE_FileName to the item's detail data, keeping the rest.
void addAggregateFileName(BrowserItem &item, const QString &fileName);

} // namespace vantrel
