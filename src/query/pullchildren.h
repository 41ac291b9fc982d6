#pragma once

#include "model/browseritem.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace vantrel {

class QueryController;

// Kinds whose children stay exactly as the engine returns them: never
// numbered, never sorted.
bool isFixedOrderKind(XMLQueryType kind);
// "All Files" and the file roots: their children come from the import road.
bool isAlwaysPulledKind(XMLQueryType kind);
// Report cards and the call chain graph: the results page replaces the table.
bool isResultPageKind(XMLQueryType kind);
// "No Found Items" and "Loading...": never the current item.
bool isPlaceholderKind(XMLQueryType kind);
bool isFreeformSearchKind(XMLQueryType kind);
// The results page template of a kind, or empty text.
QString resultsTemplateForKind(XMLQueryType kind);

// What pulling one item computed. Built on a worker thread from the item's
// read-only fields; the window applies it on the main thread in one step.
struct PullResult {
    // No value: the item's children stay as they are.
    std::optional<BrowserItemList> children;
    // The list was sorted by name, so the kind's remembered sort becomes
    // "name" ascending.
    bool sortedByName = false;
    QString resultsJSONContent;
};

// Children routed by kind, numbered with COMMON_ImportOrdinal and sorted by
// name unless the kind keeps DDR order, each child's detail data completed
// (in parallel). Reads the item and the engine only; the children it returns
// are new and belong to the caller. The detail page is built afterwards, on
// the main thread, once the children are in place.
// progress: the report card's steps, on the computing thread.
using PullProgress = std::function<void(int done, int total, const QString &stage)>;
PullResult computePull(const BrowserItem &item, QueryController &controller, const PullProgress &progress = {});

// Gives the child the generator's detail data when it has none of its own
// (empty, or only COMMON_ImportOrdinal). Safe to run for different children
// at once.
void completeDetailData(BrowserItem &child, QueryController &controller);
// The same for every child, concurrently; returns when all are done.
void completeDetailDataOfAll(const BrowserItemList &children, QueryController &controller);

} // namespace vantrel
