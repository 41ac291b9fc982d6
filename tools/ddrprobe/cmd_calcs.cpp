/*
 * Loads a DDR headless and prints, as JSON, the calculations catalog of one named file or of all
 * loaded files together. calcsCommand chooses the per-file or aggregate query, then walks each
 * category's children and turns every calculation into an object through calculationJson.
 */
#include "probe.h"

#include "headlessimport.h"
#include "query/querycontroller.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

QJsonObject calculationJson(const BrowserItem &item)
{
    QJsonObject detail;
    // The detail facts are copied key by key, so the JSON carries whatever keys the item holds.
    for (auto it = item.detailData.cbegin(); it != item.detailData.cend(); ++it)
        detail.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("name"), item.name }, { QStringLiteral("code"), queryTypeName(item.code) },
        { QStringLiteral("detailData"), detail } };
}

// calcs SUMMARY [FILE]: the calculations catalog of one file (by name) or of
// all loaded files, each category with its count and its calculations' facts.
int calcsCommand(const QStringList &args)
{
    // Only the summary and an optional file name are accepted; any other count prints the usage.
    if (args.size() != 1 && args.size() != 2)
        return fail(QStringLiteral("usage: calcs SUMMARY [FILE]"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    const QueryControllerPtr &controller = ddr->state->myQueryController;

    BrowserItemList categories;
    if (args.size() == 2) {
        const XMLFileDataPtr file = controller->fileDataForName(args.at(1));
        // A file that is found but has no document, or a null one, counts as not loaded.
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            return fail(QStringLiteral("no loaded file named ") + args.at(1));
        categories = controller->childrenForBrowserItem(file->xmlDocument->node(), XMLQueryType::calculations);
    } else {
        // With no file named, the aggregate query takes a null node and spans all loaded files.
        categories = controller->childrenForBrowserItem(XmlNode(), XMLQueryType::calculations_AGGREGATE);
    }

    QJsonArray list;
    for (const BrowserItemPtr &category : std::as_const(categories)) {
        QJsonArray items;
        for (const BrowserItemPtr &item : std::as_const(category->children))
            items.append(calculationJson(*item));
        // The count comes from the category's own detail data, not from the number of its
        // children.
        list.append(QJsonObject { { QStringLiteral("category"), category->name },
            { QStringLiteral("count"), category->detailData.value(QStringLiteral("FIELDREFERENCES_ReferenceCount")) },
            { QStringLiteral("calculations"), items } });
    }
    printJson(list);
    return 0;
}

const CommandRegistration registration("calcs", "SUMMARY [FILE]", calcsCommand);

} // namespace

} // namespace vantrel::probe
