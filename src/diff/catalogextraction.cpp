#include "diff/diffcomparator.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QUuid>

#include <algorithm>
#include <numeric>
#include <vector>

namespace vantrel {

namespace {

enum class Builder {
    Catalog,
    Relationship,
    Scripts,
    Field,
};

struct CatalogPath {
    const char *category;
    const char *xpath;
    Builder builder;
};

// The categories in the order of extraction. Layout folders, layout objects,
// steps, menu items and the like have no rows: they are part of the text of
// the element that holds them.
constexpr CatalogPath kCatalogs[] = {
    { "Relationship", "FMPReport/File/RelationshipGraph/RelationshipList/Relationship", Builder::Relationship },
    { "Table", "FMPReport/File/BaseTableCatalog/BaseTable", Builder::Catalog },
    { "Script",
        "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog/Group | "
        "/FMPReport/File/ScriptCatalog//Group/Script | /FMPReport/File/ScriptCatalog//Group/Group",
        Builder::Scripts },
    { "Layout", "FMPReport/File/LayoutCatalog/Layout | FMPReport/File/LayoutCatalog//Group/Layout", Builder::Catalog },
    { "CustomFunction", "FMPReport/File/CustomFunctionCatalog/CustomFunction", Builder::Catalog },
    { "TableOccurrence", "FMPReport/File/RelationshipGraph/TableList/Table", Builder::Catalog },
    { "Account", "FMPReport/File/AccountCatalog/Account", Builder::Catalog },
    { "PrivilegeSet", "FMPReport/File/PrivilegesCatalog/PrivilegeSet", Builder::Catalog },
    { "ExtendedPrivilege", "FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege", Builder::Catalog },
    { "CustomMenuSet", "FMPReport/File/CustomMenuSetCatalog/CustomMenuSet", Builder::Catalog },
    { "CustomMenu", "FMPReport/File/CustomMenuCatalog/CustomMenu", Builder::Catalog },
    { "ValueList", "FMPReport/File/ValueListCatalog/ValueList", Builder::Catalog },
    { "InboundAuthorization", "FMPReport/File/AuthFileCatalog/Inbound/InboundAuthorization", Builder::Catalog },
    { "OutboundAuthorization", "FMPReport/File/AuthFileCatalog/Outbound/OutboundAuthorization", Builder::Catalog },
    { "ExternalDataSource", "FMPReport/File/ExternalDataSourcesCatalog/FileReference", Builder::Catalog },
    { "Theme", "FMPReport/File/ThemeCatalog/Theme", Builder::Catalog },
    { "Field", "FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field", Builder::Field },
};

struct ElementRow {
    XmlNode node;
    QString category;
    QString id;
    QString parentId;
    QString name;
    std::optional<QString> name2;
    qint64 ordinal = 0;
    QByteArray xml;
    QByteArray hash;
};

ElementRow rowFor(const XmlNode &node, const CatalogPath &catalog, qint64 scriptPosition)
{
    ElementRow row;
    row.node = node;
    row.category = QString::fromLatin1(catalog.category);
    row.id = attributeValue(node, "id");
    row.parentId = QStringLiteral("-1");
    row.name = attributeValue(node, "name");
    row.ordinal = nodeOrdinal(node);
    switch (catalog.builder) {
    case Builder::Catalog:
        break;
    case Builder::Relationship:
        row.name = xpathFirstStringValue(node, "./LeftTable/@name");
        row.name2 = xpathFirstStringValue(node, "./RightTable/@name");
        break;
    case Builder::Scripts:
        // Scripts and folders are numbered through the whole catalog in
        // document order.
        if (node.hasName("Group"))
            row.category = QStringLiteral("ScriptGroup");
        row.ordinal = scriptPosition;
        break;
    case Builder::Field:
        row.parentId = xpathFirstStringValue(node, "./../../@id");
        break;
    }
    return row;
}

} // namespace

void DiffComparator::extractElements(const XmlDocument &document, DiffTable table)
{
    extractElements(QList<XmlDocument> { document }, table);
}

void DiffComparator::extractElements(const QList<XmlDocument> &documents, DiffTable table)
{
    if (table != DiffTable::Original && table != DiffTable::Modified)
        return;
    std::vector<ElementRow> rows;
    std::vector<std::pair<std::size_t, QString>> fileStarts; // first row of each file, its name
    for (const XmlDocument &document : documents) {
        const XmlNode root = document.node();
        fileStarts.emplace_back(rows.size(), xpathFirstStringValue(root, "/FMPReport/File/@name"));
        for (const CatalogPath &catalog : kCatalogs) {
            qint64 position = 0;
            for (const XmlNode &node : xpathNodes(root, catalog.xpath))
                rows.push_back(rowFor(node, catalog, ++position));
        }
    }
    // Serialising and hashing is most of the work: every element of every
    // file at once, the large kinds first so that none is left for the end.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_partition(order.begin(), order.end(), [&rows](std::size_t i) {
        const QString &c = rows[i].category;
        return c == QLatin1String("Theme") || c == QLatin1String("Layout") || c == QLatin1String("Table");
    });
    Dispatch::concurrentForEach(rows.size(), [&rows, &order](std::size_t k) {
        ElementRow &row = rows[order[k]];
        row.xml = row.node.xmlStringUtf8();
        row.hash = QCryptographicHash::hash(row.xml, QCryptographicHash::Md5).toHex();
    });

    const QString tableName = diffTableName(table);
    const QString insertElement = QStringLiteral("INSERT INTO ") + tableName
        + QStringLiteral(" (P_ID, FMP_ID, FMP_ID_Parent, Name, Name2, Ordinal, Hierarchy, Category, SourceFile, "
                         "EntireHash, EntireXML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    std::size_t file = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (file + 1 < fileStarts.size() && fileStarts[file + 1].first <= i)
            ++file;
        ElementRow &row = rows[i];
        const SqlValue name2 = row.name2 ? SqlValue(*row.name2) : SqlValue();
        const bool ok = m_db.execute(insertElement,
            { QUuid::createUuid().toString(QUuid::WithoutBraces), row.id, row.parentId, row.name, name2, row.ordinal,
                QString(), row.category, fileStarts[file].second, row.hash, row.xml });
        if (!ok)
            qCDebug(lcDiff).noquote() << "Table could not be inserted ->" << tableName;
        row.xml = QByteArray(); // the database holds it now
    }
}

} // namespace vantrel
