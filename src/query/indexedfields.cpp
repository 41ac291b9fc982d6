#include "query/querycontroller.h"

#include "model/elementkinds.h"
#include "model/elementtypetexts.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

namespace vantrel {

namespace {

// One search for the references of a table through one occurrence.
struct OccurrenceSearch {
    XMLFileDataPtr file;
    QString toName;
};

// The link under which other files' file references name a report:
// "Tasks.fmp12" is reached as ".//Tasks_fmp12.xml".
QString reportLinkForFileName(QString fileName)
{
    return QStringLiteral(".//") + fileName.replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".xml");
}

DetailData indexedFieldDetailData(const XmlNode &field, const BrowserItemList &references)
{
    const bool onlyMarker = !references.isEmpty() && references.first()->code == XMLQueryType::nothingfoundindicator;
    DetailData data;
    data.insert(QStringLiteral("TABLEFIELD_TableName"), sharedAttributeValue(field.parent().parent(), "name"));
    data.insert(QStringLiteral("TABLEFIELD_FMPFieldType"),
        fieldTypeName(attributeValue(field, "dataType"), attributeValue(field, "fieldType")));
    data.insert(QStringLiteral("TABLEFIELD_Comment"), xpathFirstStringValue(field, "./Comment"));
    data.insert(QStringLiteral("TABLEFIELD_Indexed"), xpathFirstStringValue(field, "./Storage/@index"));
    data.insert(QStringLiteral("TABLEFIELD_Indicators"), QString::number(onlyMarker ? 0 : references.size()));
    return data;
}

} // namespace

BrowserItemList QueryController::buildBrowserItemListForIndexedFields(const XmlNode &tableNode)
{
    if (tableNode.isNull())
        return {};

    // A Storage without an index attribute compares unequal to nothing, so
    // such fields stay out just like those indexed "None".
    const XmlNodeList fields = xpathNodes(tableNode, "./FieldCatalog/Field/Storage[@index != 'None']/..");
    if (fields.isEmpty()) {
        return { BrowserItem::create(QStringLiteral("No Indexed Fields"), QString(),
            XMLQueryType::nothingfoundindicator, XmlNode(), {}, BrowserItemList()) };
    }

    const QString link = reportLinkForFileName(xpathFirstStringValue(tableNode, "/FMPReport/File/@name"));
    const QString tableName = attributeValue(tableNode, "name");

    // Occurrences of this table in every file that reaches it through a file
    // reference (this file too, should it refer to itself), then its local
    // occurrences. The merge below keeps this order.
    QList<OccurrenceSearch> searches;
    for (const XMLFileDataPtr &file : xmlFileDataArray()) {
        const TableOccurrenceRelationshipMapPtr map = file->tableOccurrenceRelationshipMap;
        for (const QString &refName : map->findFileReferences(link)) {
            for (const QString &toName : map->findTableOccurrences(tableName, refName))
                searches.append({ file, toName });
        }
    }
    // The table's own file is the one holding its node: a link rebuilt from
    // the file name need not match the link the summary gave.
    if (const XMLFileDataPtr local = fileDataForNode(tableNode)) {
        const QStringList localTOs = local->tableOccurrenceRelationshipMap->findTableOccurrences(tableName, QString());
        qCDebug(lcQuery).noquote() << QStringLiteral("Local base table '") + tableName + QStringLiteral("' has ")
                + QString::number(localTOs.size()) + QStringLiteral(" TOs");
        for (const QString &toName : localTOs)
            searches.append({ local, toName });
    }

    QList<QMap<QString, BrowserItemList>> found(searches.size());
    Dispatch::concurrentForEach(std::size_t(searches.size()), [&](std::size_t i) {
        const OccurrenceSearch &search = searches[qsizetype(i)];
        found[qsizetype(i)]
            = references().locateReferencesIndicatingIndexingShouldBeOn(search.file, search.toName, tableName, {});
    });

    QHash<QString, BrowserItemList> references;
    for (const QMap<QString, BrowserItemList> &result : std::as_const(found)) {
        for (auto it = result.cbegin(); it != result.cend(); ++it)
            references[it.key()].append(it.value());
    }

    BrowserItemList items;
    items.reserve(fields.size());
    const std::weak_ptr<QueryController> self = weak_from_this();
    for (const XmlNode &field : fields) {
        const QString name = attributeValue(field, "name");
        const QString key = sharedAttributeValue(field.parent().parent(), "name") + QStringLiteral("::") + name;
        BrowserItemPtr item = BrowserItem::create(name, XMLQueryType::tableFieldIndexed, field, self);
        item->setChildren(references.value(key));
        const DetailData data = indexedFieldDetailData(field, item->children);
        item->code = queryTypeForNode(field);
        item->setDetailData(data);
        item->detailsPulled = true;
        if (item->children.isEmpty())
            item->setChildren(batchChildrenForXMLQuery(item->code, field));
        items.append(item);
    }
    return items;
}

} // namespace vantrel
