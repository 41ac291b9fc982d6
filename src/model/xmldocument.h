#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QIODevice;
struct _xmlNode;
struct _xmlDoc;

namespace vantrel {

class XmlDocument;
struct XmlDocumentData;

// libxml2's node type numbers, as the program meets them.
enum class XmlNodeKind : int {
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    Comment = 8,
    Document = 9,
};

// A handle to one node of a parsed, read-only document. It shares ownership of
// its document, so a node kept in an item, a finding or a row never dangles.
// Two handles are equal exactly when they denote the same node. Every
// operation is safe for concurrent readers of one document.
class XmlNode
{
public:
    XmlNode() = default;
    XmlNode(_xmlNode *node, std::shared_ptr<const XmlDocumentData> document);

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    _xmlNode *raw() const { return m_node; }
    XmlDocument document() const;
    // Identity of the owning document, for finding the file a node belongs to.
    const XmlDocumentData *documentIdentity() const { return m_document.get(); }

    int kind() const;
    bool isElement() const { return kind() == static_cast<int>(XmlNodeKind::Element); }
    // The qualified name ("prefix:local" for a prefixed name).
    QString name() const;
    QString localName() const;
    // Compares the element or attribute name without building a QString.
    bool hasName(const char *utf8Name) const;

    // Text, CDATA: the content; attribute: the value; any other node: the
    // string values of its children in document order.
    QString stringValue() const;

    XmlNode attributeForName(const QString &name) const;
    QList<XmlNode> attributes() const;
    XmlNode parent() const;
    // Another node of this node's document (from a walk over the raw tree),
    // sharing ownership of it.
    XmlNode inSameDocument(_xmlNode *node) const { return node ? XmlNode(node, m_document) : XmlNode(); }
    // Every child node, of every kind, in document order.
    QList<XmlNode> children() const;
    // The element children only.
    QList<XmlNode> elementChildren() const;
    // The number of siblings before this node, of every kind.
    int index() const;
    // The 1-based position among element siblings (0 for a non-element node
    // with no element before it).
    int elementOrdinal() const;

    // The node serialised as XML text (UTF-8, no added indentation).
    QString xmlString() const;
    QByteArray xmlStringUtf8() const;
    // Appends what xmlStringUtf8 gives to `out`, written straight into it:
    // a buffer kept across calls spares allocating one for every node.
    void appendXmlUtf8(std::string &out) const;

    // XPath 1.0 with this node as context. The nodes of the resulting node-set
    // in document order; empty for a number, text or boolean result; no value
    // when the expression cannot be compiled or evaluated.
    std::optional<QList<XmlNode>> nodesForXPath(const QString &expression) const;
    std::optional<QList<XmlNode>> nodesForXPath(const char *utf8Expression) const;
    // The last node of nodesForXPath, or a null node.
    XmlNode nodeForXPath(const QString &expression) const;

    friend bool operator==(const XmlNode &a, const XmlNode &b) { return a.m_node == b.m_node; }
    friend bool operator!=(const XmlNode &a, const XmlNode &b) { return a.m_node != b.m_node; }
    friend size_t qHash(const XmlNode &n, size_t seed = 0) { return ::qHash(static_cast<const void *>(n.m_node), seed); }

private:
    friend class XmlDocument;
    _xmlNode *m_node = nullptr;
    std::shared_ptr<const XmlDocumentData> m_document;
};

using XmlNodeList = QList<XmlNode>;

// The outcome of parsing a document from bytes.
struct XmlParseResult;

// One parsed document. Copies share the tree. Never modified after parsing.
class XmlDocument
{
public:
    XmlDocument() = default;

    // Parses a whole document with no encoding name (libxml2 reads the
    // byte-order mark and the declaration), in recover mode, without
    // warnings, network access or entity expansion, and with the size limits
    // lifted. A document that declares entities is refused.
    static XmlParseResult parse(const QByteArray &bytes);
    // The same, reading the device in chunks as the parser asks for them.
    static XmlParseResult parse(QIODevice &device);

    bool isNull() const { return !m_data; }
    // The document node itself (kind 9).
    XmlNode node() const;
    XmlNode rootElement() const;
    _xmlDoc *raw() const;
    const XmlDocumentData *identity() const { return m_data.get(); }

    std::shared_ptr<const XmlDocumentData> data() const { return m_data; }

private:
    friend class XmlNode;
    explicit XmlDocument(std::shared_ptr<const XmlDocumentData> data) : m_data(std::move(data)) {}
    std::shared_ptr<const XmlDocumentData> m_data;
};

struct XmlParseResult {
    std::optional<XmlDocument> document;
    // Set when parsing failed (no document), or when the document was built
    // only by recovering from errors: libxml2's first error message.
    QString error;
    bool recovered = false;
    // Recovered, but the parser stopped at the error: nothing after it was read.
    bool cutShort = false;
    // Refused: the document declares entities (no document).
    bool entitiesDeclared = false;
    int errorLine = 0;

    bool ok() const { return document.has_value(); }
};

} // namespace vantrel

template<>
struct std::hash<vantrel::XmlNode> {
    size_t operator()(const vantrel::XmlNode &n) const noexcept { return std::hash<const void *>()(n.raw()); }
};
