#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

struct _xmlNode;
struct _xmlDoc;

namespace vantrel {

struct EditableXmlDocumentData;
class EditableXmlDocument;

// Serialisation option bits, as the comparisons pass them.
enum EditableXmlOption : int {
    EditableXmlCompactEmptyElements = 4,
    EditableXmlPrettyPrint = 131072,
};

// Why a text could not be made into an editable document.
struct EditableXmlError {
    enum Code : int {
        EmptyInput = 0,
        Malformed = 1,
    };
    Code code = Malformed;
    QString message;
};

// A handle on one node of an editable tree: the document, an element, an
// attribute, a text node, a comment or a processing instruction. A handle
// keeps its whole tree alive. Nodes taken out of the tree by an edit are kept
// (detached) until the tree goes away, so a handle on them never dangles.
// A tree is used by one thread at a time.
class EditableXmlNode
{
public:
    EditableXmlNode() = default;
    EditableXmlNode(_xmlNode *node, std::shared_ptr<EditableXmlDocumentData> document);

    bool isNull() const { return m_node == nullptr; }
    // A handle on another node of this node's tree, for a caller that walks
    // the tree itself.
    EditableXmlNode handleOn(_xmlNode *node) const { return EditableXmlNode(node, m_document); }
    explicit operator bool() const { return m_node != nullptr; }
    _xmlNode *raw() const { return m_node; }

    bool isElement() const;
    bool isAttribute() const;
    bool isText() const;

    // The qualified name; none for a nameless node (document, text).
    std::optional<QString> name() const;
    // Element: all descendant text in document order; attribute: its value,
    // none when it has no value node; text, comment, processing instruction:
    // the content; the document: the text of its root element.
    std::optional<QString> stringValue() const;
    // Element: its children are replaced by the text; attribute: the value
    // becomes the text. The text is literal: markup characters are escaped on
    // output, never read. A null text empties the node.
    bool setStringValue(const QString &text) const;
    // Removes every child, then appends each listed node, which must be an
    // element, text, comment or processing instruction of this tree without a
    // parent. Refused (false, nothing changed) otherwise.
    bool replaceChildren(const QList<EditableXmlNode> &nodes) const;

    QList<EditableXmlNode> attributes() const;
    QList<EditableXmlNode> children() const;
    // This element and every element below it, in document order (what
    // "descendant-or-self::*" selects): for a caller that sorts them in one
    // walk rather than asking one descendant expression after another.
    QList<EditableXmlNode> selfAndDescendantElements() const;
    // The same elements, as raw nodes, for a caller that keeps only a few of
    // them (see handleOn). `visit` must not change which elements the tree
    // holds.
    void forEachElement(const std::function<void(_xmlNode *)> &visit) const;
    // Every CDATA section below this element becomes the text it holds,
    // merged with the texts beside it: one text written as CDATA and as
    // escaped characters then reads, and is written out, alike.
    void mergeCDataIntoText() const;
    EditableXmlNode parent() const;
    // The number of sibling nodes of every kind before this one.
    int index() const;

    // XPath 1.0 from this node: the selected nodes in document order, empty
    // for a number, text or boolean result; none when the expression cannot
    // be compiled or evaluated.
    std::optional<QList<EditableXmlNode>> nodesForXPath(const QString &expression) const;
    QList<EditableXmlNode> nodesForXPathOrEmpty(const QString &expression) const;
    // The string value of the first selected node; empty text when the
    // evaluation fails, selects nothing or the node has no value.
    QString firstStringValueForXPath(const QString &expression) const;

    // The node as XML text (EditableXmlOption bits): UTF-8 characters written
    // as themselves, empty elements as a start and an end tag unless the
    // compact bit is set, indented with the pretty-print bit, trimmed unless a
    // text node. Equal trees give equal texts; empty when the dump fails.
    QString xmlString(int options = 0) const;
    // xmlString's text in UTF-8, for comparing without the conversion. Only
    // ASCII white space is trimmed, which for an element or a document (texts
    // that begin and end with markup) gives the same text.
    QByteArray xmlStringUtf8(int options = 0) const;

    // True when the two subtrees are alike node for node (names, attributes
    // in order, texts), so that their xmlString texts are equal; false may
    // still mean equal texts (text split over two nodes, namespaces), so a
    // caller asks xmlString then. Walks without recursion.
    bool sameTreeAs(const EditableXmlNode &other) const;
    // True when the subtree holds none of the forms that two unlike trees
    // can be written out alike with (namespaces, a text split over two nodes
    // or empty, entity references, node kinds sameTreeAs does not compare),
    // as a parse of a DDR's element gives. Two such subtrees have equal
    // xmlString texts exactly when sameTreeAs finds them alike.
    bool printsAsItsTree() const;
    // A digest of such a subtree, equal for subtrees sameTreeAs finds alike
    // and different for others; none for a subtree that printsAsItsTree
    // refuses, so that the caller digests xmlString instead. Both walk
    // without recursion.
    std::optional<QByteArray> treeDigest() const;

    friend bool operator==(const EditableXmlNode &a, const EditableXmlNode &b) { return a.m_node == b.m_node; }
    friend bool operator!=(const EditableXmlNode &a, const EditableXmlNode &b) { return a.m_node != b.m_node; }

private:
    friend class EditableXmlDocument;
    _xmlNode *m_node = nullptr;
    std::shared_ptr<EditableXmlDocumentData> m_document;
};

using EditableXmlNodeList = QList<EditableXmlNode>;

// One parsed document that may be changed and serialised again. Copies share
// the tree.
class EditableXmlDocument
{
public:
    EditableXmlDocument() = default;

    bool isNull() const { return !m_data; }
    EditableXmlNode node() const;
    // The root element, or a null node.
    EditableXmlNode rootElement() const;
    QString xmlString(int options = 0) const { return node().xmlString(options); }
    QByteArray xmlStringUtf8(int options = 0) const { return node().xmlStringUtf8(options); }

private:
    friend EditableXmlDocument makeXMLDocumentFromUtf8(const QByteArray &);
    explicit EditableXmlDocument(std::shared_ptr<EditableXmlDocumentData> data)
        : m_data(std::move(data))
    { }
    std::shared_ptr<EditableXmlDocumentData> m_data;
};

// Parses the text strictly (no recovery), dropping whitespace-only text
// between elements. The option bits are accepted and ignored. Throws
// EditableXmlError: EmptyInput for an empty text, Malformed otherwise.
EditableXmlDocument makeXMLDocumentFromString(const QString &text, int options = 0);

// makeXMLDocumentFromString of a text already in UTF-8.
EditableXmlDocument makeXMLDocumentFromUtf8(const QByteArray &text);

// The parts of a plain descendant list expression: ".//Name" (every element
// of that name below the root) or ".//Name[not(parent::Other)]" (less those
// whose parent is an Other), both names plain (ASCII letters, digits, "_",
// "-" and ".", not starting with a digit); none for any other expression.
// Views into `xpath`.
struct PlainDescendantList {
    QStringView name;
    QStringView excludedParent; // empty for ".//Name"
};
std::optional<PlainDescendantList> plainDescendantList(QStringView xpath);

// What `xpath` selects below `root`, in document order, as
// nodesForXPathOrEmpty gives it. The plain forms of the detail comparisons'
// lists are found by one walk of the tree instead: the descendant forms above
// and "./A/B" (child steps); a layout of thousands of objects was searched
// three times by XPath for each changed layout. Any other expression is
// evaluated.
QList<EditableXmlNode> selectListNodes(const EditableXmlNode &root, const QString &xpath);

// makeXMLDocumentFromString without options; a failure is logged once and
// gives none.
std::optional<EditableXmlDocument> parseEditableXMLDocument(const QString &text);
std::optional<EditableXmlDocument> parseEditableXMLUtf8(const QByteArray &text);

} // namespace vantrel
