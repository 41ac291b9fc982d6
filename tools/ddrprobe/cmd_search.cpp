/*
 * Registers the search command. It builds a Text Search browser item, which searches one file when
 * it carries that file's document node and the single-file search kind. Without a file it carries
 * no node and the aggregate kind, and covers every loaded file. The query controller runs the
 * free-form search for that item. Each found item is printed with its name, kind, identifier, the
 * name of the file holding its element and its location detail.
 */
#include "probe.h"

#include "headlessimport.h"
#include "query/querycontroller.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// search SUMMARY TEXT [FILE]: the free-form text search of every loaded
// file, or of the named file only, with each found element's name, kind and
// identifier.
int searchCommand(const QStringList &args)
{
    if (args.size() != 2 && args.size() != 3)
        return fail(QStringLiteral("usage: search SUMMARY TEXT [FILE]"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    // Kept as a shared pointer because BrowserItem::create is given the controller.
    const QueryControllerPtr controller = ddr->state->myQueryController;

    BrowserItemPtr searchItem;
    if (args.size() == 3) {
        const XMLFileDataPtr file = controller->fileDataForName(args.at(2));
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            return fail(QStringLiteral("no loaded file named ") + args.at(2));
        searchItem = BrowserItem::create(
            QStringLiteral("Text Search"), XMLQueryType::freeformTextSearch, file->xmlDocument->node(), controller);
    } else {
        searchItem = BrowserItem::create(
            QStringLiteral("Text Search"), XMLQueryType::freeformTextSearch_AGGREGATE, XmlNode(), controller);
    }
    // The text is stored on the item as well as passed with the call, so both carry the same
    // search.
    searchItem->freeformSearchText = args.at(1);
    const BrowserItemList found = controller->freeformSearchUpdated(*searchItem, args.at(1));

    QJsonArray list;
    for (const BrowserItemPtr &item : found) {
        // An item whose node belongs to no loaded file is printed with an empty file name.
        const XMLFileDataPtr file = controller->fileDataForNode(item->xmlNode);
        list.append(QJsonObject { { QStringLiteral("name"), item->name },
            { QStringLiteral("code"), queryTypeName(item->code) }, { QStringLiteral("identifier"), item->identifier() },
            { QStringLiteral("file"), file ? file->fileName : QString() },
            { QStringLiteral("location"), item->detailData.value(QStringLiteral("location")) } });
    }
    printJson(QJsonObject { { QStringLiteral("text"), args.at(1) }, { QStringLiteral("count"), int(found.size()) },
        { QStringLiteral("items"), list } });
    return 0;
}

const CommandRegistration registration("search", "SUMMARY TEXT [FILE]", searchCommand);

} // namespace

} // namespace vantrel::probe
