/*
 * Runs a free-form text search for a browser item and turns the elements owning each hit into
 * browser items whose kind is recomputed from their nodes. An aggregate item searches every file
 * returned by filesLargestFirst concurrently, one task per file, and joins the results in that
 * file order. A single item hands the search to its own text search controller. Either way, the
 * elapsed time is logged before returning.
 */
#include "query/querycontroller.h"

#include "model/elementkinds.h"
#include "model/textsearchcontroller.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QElapsedTimer>

namespace vantrel {

namespace {

// The kind is read from each item's node, replacing whatever code the item was built with.
BrowserItemList classified(BrowserItemList items)
{
    for (const BrowserItemPtr &item : items)
        item->code = queryTypeForNode(item->xmlNode);
    return items;
}

} // namespace

BrowserItemList QueryController::freeformSearchUpdated(BrowserItem &item, const QString &text)
{
    QElapsedTimer timer;
    timer.start();

    BrowserItemList result;
    if (item.code == XMLQueryType::freeformTextSearch_AGGREGATE) {
        const XMLFileDataList files = filesLargestFirst();
        if (item.textSearchController)
            item.textSearchController->previousSearchCriteria = text;

        // The search text only ever reaches the XPath as literals
        // (textHitNodes), so it cannot change what the expression does.
        QList<BrowserItemList> perFile(files.size());
        Dispatch::concurrentForEach(std::size_t(files.size()), [&](std::size_t i) {
            // Empty text leaves every file's slot empty, so the aggregate result is empty.
            if (text.isEmpty())
                return;
            const XmlNodeList hits = textHitNodes(files[qsizetype(i)]->xmlDocument->node(), text);
            perFile[qsizetype(i)] = classified(browserItemsForOwningElements(textHitOwners(hits)));
        });
        // Joining after the concurrent loop keeps the file order, whichever task finishes first.
        for (const BrowserItemList &items : std::as_const(perFile))
            result.append(items);
    } else if (item.code == XMLQueryType::freeformTextSearch && item.xmlNode && item.textSearchController) {
        // Only runs when the item has both a node and a controller; otherwise the result stays
        // empty.
        const XmlNodeList owners = item.textSearchController->searchText(item.xmlNode, text);
        result = classified(browserItemsForOwningElements(owners));
    }

    // Nanoseconds over 1e9 gives seconds: 1500000000 ns logs as 1.5.
    qCInfo(lcQuery).noquote() << QString(35, QChar(0x2022)) + QStringLiteral(" freeformSearchUpdated - DONE (")
            + QString::number(double(timer.nsecsElapsed()) / 1e9) + QLatin1Char(')');
    return result;
}

} // namespace vantrel
