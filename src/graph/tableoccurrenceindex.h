#pragma once

#include "model/xmldocument.h"
#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <utility>

namespace vantrel {

// Name lookups into one report: the table occurrences of its relationship
// graph, the file references of its external data sources and the fields of
// its base tables. Each name maps to its elements in document order, so the
// first entry is the element an absolute XPath with a name predicate finds
// first. Built once per report with its relationship map; the field lookup
// is filled on first use (once, under std::call_once). Read-only afterwards,
// so any thread may use it.
class TableOccurrenceIndex
{
public:
    // Never fails: a null document gives an index of nothing.
    static std::shared_ptr<const TableOccurrenceIndex> build(const XmlDocument &document);

    const XmlDocumentData *documentIdentity() const { return m_document.identity(); }

    // The graph's Table elements whose name attribute is `name`.
    const XmlNodeList &tableOccurrences(const QString &name) const;
    // The catalog's FileReference elements whose id attribute is `id`.
    const XmlNodeList &fileReferences(const QString &id) const;
    // The first Field of a base table of that name with that name, or a null node.
    XmlNode fieldElement(const QString &baseTable, const QString &fieldName) const;

private:
    void buildFieldIndex() const;

    XmlDocument m_document;
    QHash<QString, XmlNodeList> m_tableOccurrences;
    QHash<QString, XmlNodeList> m_fileReferences;
    mutable std::once_flag m_fieldsOnce;
    mutable QHash<std::pair<QString, QString>, XmlNode> m_fields;
};

// The lookups detail data makes about table occurrences, seen from a context
// node. Answered from the index of the loaded file whose report holds the node;
// a node of any other document (a file without an index, a test's own
// document) is answered by the equivalent XPath on its document. Both roads
// give the same elements and texts.
class TableOccurrenceLookup
{
public:
    TableOccurrenceLookup(const XMLFileDataList &files, const XmlNode &context);

    // The first Table of the graph named `name`, or a null node.
    XmlNode tableOccurrence(const QString &name) const;
    // The first baseTable attribute of the Tables named `name`, or empty text.
    QString baseTable(const QString &name) const;
    // The file an occurrence's data comes from, as externalDataSourceFileName.
    QString externalDataSourceFileName(const QString &tableOccurrenceName) const;
    // The first Field named `fieldName` of a base table named `baseTable`.
    XmlNode fieldElement(const QString &baseTable, const QString &fieldName) const;
    // The first `attribute` of a FileReference child of the Tables named
    // `name`, in document order, or empty text.
    QString fileReferenceAttribute(const QString &name, const char *attribute) const;

    bool usesIndex() const { return m_index != nullptr; }

private:
    XmlNode m_context;
    std::shared_ptr<const TableOccurrenceIndex> m_index;
};

} // namespace vantrel
