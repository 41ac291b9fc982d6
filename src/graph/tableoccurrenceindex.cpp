/*
 * Answers a report's name lookups from hash tables instead of XPath: build() groups the graph's
 * Table elements by name and the catalog's FileReference elements by id, and the field table keyed
 * by base table and field name is filled on the first fieldElement call. TableOccurrenceLookup
 * picks, among the loaded files, the index whose document is the context node's own document. Each
 * of its methods falls back to the matching XPath query when no index matched. The helpers mimic
 * XPath attribute steps and first-in-document-order choice so both roads agree.
 */
#include "graph/tableoccurrenceindex.h"

#include "model/elementtypetexts.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// A shared empty list returned for unknown keys, so the lookups can hand out a reference without
// inserting into the hash.
const XmlNodeList kNoNodes;

// The attribute an XPath "@name" step selects: unprefixed, of exactly that
// name. Absent and empty attributes differ here, as they do in a predicate.
XmlNode namedAttribute(const XmlNode &element, const char *utf8Name)
{
    for (const XmlNode &attribute : element.attributes()) {
        if (attribute.hasName(utf8Name))
            return attribute;
    }
    return {};
}

// The string value of the first of `elements` that carries the attribute.
QString firstAttributeValue(const XmlNodeList &elements, const char *utf8Name)
{
    // An element without the attribute is passed over, but one whose attribute is empty stops the
    // search and yields empty text.
    for (const XmlNode &element : elements) {
        if (const XmlNode attribute = namedAttribute(element, utf8Name))
            return attribute.stringValue();
    }
    return {};
}

// The string value of the first attribute of a FileReference child of any of
// `tables`, in document order.
QString firstFileReferenceAttribute(const XmlNodeList &tables, const char *utf8Name)
{
    // Only direct element children named FileReference are looked at; one lacking the attribute is
    // passed over and the search goes on.
    for (const XmlNode &table : tables) {
        for (const XmlNode &child : table.elementChildren()) {
            if (!child.hasName("FileReference"))
                continue;
            if (const XmlNode attribute = namedAttribute(child, utf8Name))
                return attribute.stringValue();
        }
    }
    return {};
}

void indexByAttribute(QHash<QString, XmlNodeList> &index, const XmlNodeList &elements, const char *utf8Name)
{
    // Elements lacking the attribute are not indexed; an empty value is filed under the empty key,
    // and repeated values append in document order, so value(0) is the first match.
    for (const XmlNode &element : elements) {
        if (const XmlNode attribute = namedAttribute(element, utf8Name))
            index[attribute.stringValue()].append(element);
    }
}

const QString kTablePath = QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table");

QString tableOccurrenceExpression(const QString &name)
{
    // The name goes in through xpathLiteral, so it is embedded as an XPath string literal in the
    // predicate.
    return kTablePath + QStringLiteral("[@name=") + xpathLiteral(name) + QStringLiteral("]");
}

} // namespace

// ---------------------------------------------------------------------------
// TableOccurrenceIndex

std::shared_ptr<const TableOccurrenceIndex> TableOccurrenceIndex::build(const XmlDocument &document)
{
    auto index = std::make_shared<TableOccurrenceIndex>();
    // The document is kept even when null, so documentIdentity and the later field build refer to
    // the document the index came from.
    index->m_document = document;
    if (document.isNull())
        return index;
    const XmlNode root = document.node();
    indexByAttribute(index->m_tableOccurrences, xpathNodes(root, kTablePath), "name");
    indexByAttribute(
        index->m_fileReferences, xpathNodes(root, "/FMPReport/File/ExternalDataSourcesCatalog/FileReference"), "id");
    return index;
}

const XmlNodeList &TableOccurrenceIndex::tableOccurrences(const QString &name) const
{
    const auto it = m_tableOccurrences.constFind(name);
    return it == m_tableOccurrences.constEnd() ? kNoNodes : it.value();
}

const XmlNodeList &TableOccurrenceIndex::fileReferences(const QString &id) const
{
    const auto it = m_fileReferences.constFind(id);
    return it == m_fileReferences.constEnd() ? kNoNodes : it.value();
}

XmlNode TableOccurrenceIndex::fieldElement(const QString &baseTable, const QString &fieldName) const
{
    // call_once lets the first caller on any thread build the field table while other callers
    // wait, so the mutable m_fields is written once and only read afterwards.
    std::call_once(m_fieldsOnce, [this] { buildFieldIndex(); });
    return m_fields.value({ baseTable, fieldName });
}

void TableOccurrenceIndex::buildFieldIndex() const
{
    if (m_document.isNull())
        return;
    // Base tables and their fields in document order; the first of a pair of
    // names is kept.
    for (const XmlNode &table : xpathNodes(m_document.node(), "/FMPReport/File/BaseTableCatalog/BaseTable")) {
        // A base table without a name attribute can never be looked up, so its fields are skipped.
        const XmlNode tableName = namedAttribute(table, "name");
        if (!tableName)
            continue;
        const QString baseTable = tableName.stringValue();
        for (const XmlNode &field : xpathNodes(table, "./FieldCatalog/Field")) {
            const XmlNode fieldName = namedAttribute(field, "name");
            if (!fieldName)
                continue;
            const std::pair<QString, QString> key { baseTable, fieldName.stringValue() };
            if (!m_fields.contains(key))
                m_fields.insert(key, field);
        }
    }
}

// ---------------------------------------------------------------------------
// TableOccurrenceLookup

TableOccurrenceLookup::TableOccurrenceLookup(const XMLFileDataList &files, const XmlNode &context)
    : m_context(context)
{
    // The match is by document identity, not content: a node whose document has no identity, or
    // whose document belongs to no loaded file, leaves m_index null and every method takes the
    // XPath road.
    const XmlDocumentData *identity = context.documentIdentity();
    if (!identity)
        return;
    for (const XMLFileDataPtr &file : files) {
        const TableOccurrenceRelationshipMapPtr map = file ? file->tableOccurrenceRelationshipMap : nullptr;
        // The first file with a map, an index and the same document wins; records that are null or
        // lack a map or index are skipped.
        if (map && map->tableOccurrenceIndex && map->tableOccurrenceIndex->documentIdentity() == identity) {
            m_index = map->tableOccurrenceIndex;
            return;
        }
    }
}

XmlNode TableOccurrenceLookup::tableOccurrence(const QString &name) const
{
    if (!m_index)
        return xpathFirstNode(m_context, tableOccurrenceExpression(name));
    // value(0) gives a null node when no Table has that name.
    return m_index->tableOccurrences(name).value(0);
}

QString TableOccurrenceLookup::baseTable(const QString &name) const
{
    if (!m_index)
        return xpathFirstStringValue(m_context, tableOccurrenceExpression(name) + QStringLiteral("/@baseTable"));
    return firstAttributeValue(m_index->tableOccurrences(name), "baseTable");
}

QString TableOccurrenceLookup::externalDataSourceFileName(const QString &tableOccurrenceName) const
{
    if (!m_index)
        return vantrel::externalDataSourceFileName(m_context, tableOccurrenceName);
    // The same three steps as the XPath form: the occurrence's file reference
    // id, the link of the catalog entry with that id (an empty id matches an
    // entry whose id is empty), and the reference's own name when that entry
    // is missing.
    const XmlNodeList &tables = m_index->tableOccurrences(tableOccurrenceName);
    // E.g. an occurrence whose FileReference id is "3" finds the catalog entry with id "3"; a link
    // "Other_fmp12.xml" there returns "Other.fmp12".
    const QString id = firstFileReferenceAttribute(tables, "id");
    const QString link = firstAttributeValue(m_index->fileReferences(id), "link");
    if (!link.isEmpty())
        return QString(link).replace(QStringLiteral("_fmp12.xml"), QStringLiteral(".fmp12"));
    // No link and no reference id gives empty text rather than the missing-file message.
    if (id.isEmpty())
        return {};
    // The id matched no catalog entry with a link, so the message names the reference by the
    // occurrence's own FileReference name.
    return QStringLiteral("[FILE MISSING FROM DDR - External Data Source: ")
        + firstFileReferenceAttribute(tables, "name") + QLatin1Char(']');
}

QString TableOccurrenceLookup::fileReferenceAttribute(const QString &name, const char *attribute) const
{
    if (!m_index)
        return xpathFirstStringValue(
            m_context, tableOccurrenceExpression(name) + QStringLiteral("/FileReference/@") + QLatin1String(attribute));
    return firstFileReferenceAttribute(m_index->tableOccurrences(name), attribute);
}

XmlNode TableOccurrenceLookup::fieldElement(const QString &baseTable, const QString &fieldName) const
{
    if (!m_index)
        return xpathFirstNode(m_context,
            QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@name=") + xpathLiteral(baseTable)
                + QStringLiteral("]/FieldCatalog/Field[@name=") + xpathLiteral(fieldName) + QStringLiteral("]"));
    return m_index->fieldElement(baseTable, fieldName);
}

} // namespace vantrel
