/*
 * Parses XML text with libxml2 into a tree that callers can read, edit, query, compare, digest and
 * write out again. EditableXmlDocumentData owns the libxml2 document, and every document and node
 * handle shares it through a shared_ptr, so raw node pointers held in handles stay valid for as
 * long as any handle lives. An edit never frees the nodes it removes: detachChildren unlinks them
 * and keeps them in the shared data until that data is destroyed. Lookups use XPath, or for plain
 * list expressions a direct walk of the tree. Subtrees are compared by walking both trees in step
 * (sameTreeAs), or by a length-prefixed byte form and its MD5 digest, and are serialised through a
 * save context set up for each call.
 */
#include "diff/editablexml.h"

#include "model/libxmltext.h"
#include "model/rawxml.h"
#include "model/xmllibrary.h"
#include "platform/logging.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QtCore/QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vantrel {

// Held through a shared_ptr by each document and node handle, so it is destroyed only when the
// last handle goes.
struct EditableXmlDocumentData {
    xmlDocPtr doc = nullptr;
    // Subtrees an edit took out of the tree. Handles may still point into
    // them, so they live as long as the document. They use the document's
    // dictionary, so they go first.
    std::vector<xmlNodePtr> detached;

    ~EditableXmlDocumentData()
    {
        // xmlFreeNodeList frees a head together with all the siblings after it, so the one entry
        // stored by each detachChildren call frees the whole removed list.
        for (xmlNodePtr n : detached)
            xmlFreeNodeList(n);
        if (doc)
            xmlFreeDoc(doc);
    }

    // Unlinks every child of `node` and keeps them until the document goes.
    void detachChildren(xmlNodePtr node)
    {
        xmlNodePtr first = node->children;
        if (!first)
            return;
        // Only the parent links are cleared; the removed children stay chained by next and prev,
        // so the first one alone stands for the whole list in `detached`.
        for (xmlNodePtr c = first; c; c = c->next)
            c->parent = nullptr;
        // Both children and last are cleared, so the node reads as childless to libxml2 and to the
        // hand-linking in replaceChildren.
        node->children = nullptr;
        node->last = nullptr;
        detached.push_back(first);
    }
};

namespace {

// The pointer is valid only while the QByteArray lives unchanged; each caller passes a local that
// outlives the libxml2 call.
const xmlChar *xmlChars(const QByteArray &utf8) { return reinterpret_cast<const xmlChar *>(utf8.constData()); }

// A structured error handler that does nothing, used to swallow XPath compile and evaluation
// errors.
void ignoreXPathError(void *, xmlErrorPtr) { }

// XML and HTML document nodes are both treated as the document.
bool isDocumentNode(const xmlNode *n) { return n->type == XML_DOCUMENT_NODE || n->type == XML_HTML_DOCUMENT_NODE; }

// A text this long (a menu of thousands of items) is parsed into large
// pages, as a report is: its tree is as many small nodes.
constexpr qsizetype kLargeParseBytes = 1 << 20;

} // namespace

// ---------------------------------------------------------------------------
// Parsing

EditableXmlDocument makeXMLDocumentFromString(const QString &text, int /*options*/)
{
    // The option bits are dropped here; only the UTF-8 text reaches the parser.
    return makeXMLDocumentFromUtf8(text.toUtf8());
}

EditableXmlDocument makeXMLDocumentFromUtf8(const QByteArray &bytes)
{
    // Called before any libxml2 use, on every parse.
    initializeXmlLibrary();
    // Checked before the parser runs, so an empty text gets its own error code instead of a parser
    // message.
    if (bytes.isEmpty())
        throw EditableXmlError { EditableXmlError::EmptyInput, QStringLiteral("Empty XML text") };

    // Receives the first structured error of this parse; its message becomes the text of the
    // thrown error.
    FirstXmlError firstError;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw EditableXmlError { EditableXmlError::Malformed, QStringLiteral("No parser") };
    // Blanks are dropped per call (never libxml2's process-wide default), so
    // concurrent parses elsewhere keep their whitespace.
    constexpr int kOptions = XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOWARNING;
    // The handler is installed only around the read and reset right after it, so errors from later
    // libxml2 work do not land in firstError.
    xmlSetStructuredErrorFunc(&firstError, collectFirstXmlError);
    std::optional<LargePagesScope> largePages;
    // Only texts of at least 1 << 20 = 1,048,576 bytes take the scope, and it ends right after the
    // read.
    if (bytes.size() >= kLargeParseBytes)
        largePages.emplace();
    xmlDocPtr doc
        = xmlCtxtReadMemory(ctxt, bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", kOptions);
    largePages.reset();
    // Read before the context is freed, because the flag lives in the context.
    const bool wellFormed = ctxt->wellFormed != 0;
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(ctxt);

    // The tree is refused when libxml2 returned none, judged the text not well-formed, or reported
    // any error, so a partly built tree is never used.
    if (!doc || !wellFormed || firstError.seen) {
        if (doc)
            xmlFreeDoc(doc);
        throw EditableXmlError { EditableXmlError::Malformed,
            firstError.seen ? firstError.message : QStringLiteral("Malformed XML") };
    }
    // With a document encoding libxml2 writes attribute values as UTF-8
    // instead of character references.
    if (!doc->encoding)
        doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar *>("UTF-8"));

    // From here on the document is freed by ~EditableXmlDocumentData, not by this function.
    auto data = std::make_shared<EditableXmlDocumentData>();
    data->doc = doc;
    return EditableXmlDocument(std::move(data));
}

std::optional<EditableXmlDocument> parseEditableXMLDocument(const QString &text)
{
    return parseEditableXMLUtf8(text.toUtf8());
}

std::optional<EditableXmlDocument> parseEditableXMLUtf8(const QByteArray &text)
{
    // Only EditableXmlError is caught; the failure is logged at info level with its code and
    // message, and turns into an empty optional.
    try {
        return makeXMLDocumentFromUtf8(text);
    } catch (const EditableXmlError &error) {
        qCInfo(lcDiff) << "Editable XML could not be parsed:" << error.code << error.message;
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// EditableXmlDocument

EditableXmlNode EditableXmlDocument::node() const
{
    // A default-constructed document gives null nodes.
    if (!m_data)
        return {};
    // The cast works because libxml2's xmlDoc begins with the same fields as xmlNode (type, name,
    // children and so on), so the node walkers can treat it as a node.
    return EditableXmlNode(reinterpret_cast<xmlNodePtr>(m_data->doc), m_data);
}

EditableXmlNode EditableXmlDocument::rootElement() const
{
    if (!m_data)
        return {};
    // For a document without an element this is null, and the constructor then drops the document
    // pointer as well.
    return EditableXmlNode(xmlDocGetRootElement(m_data->doc), m_data);
}

// ---------------------------------------------------------------------------
// EditableXmlNode

EditableXmlNode::EditableXmlNode(_xmlNode *node, std::shared_ptr<EditableXmlDocumentData> document)
    : m_node(node)
    , m_document(node ? std::move(document) : nullptr)
{ }

bool EditableXmlNode::isElement() const { return m_node && m_node->type == XML_ELEMENT_NODE; }

bool EditableXmlNode::isAttribute() const { return m_node && m_node->type == XML_ATTRIBUTE_NODE; }

bool EditableXmlNode::isText() const
{
    // CDATA sections count as text as well.
    return m_node && (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE);
}

std::optional<QString> EditableXmlNode::name() const
{
    // libxml2 gives text and comment nodes a fixed internal name; these kinds are reported as
    // nameless instead. Elements, attributes and processing instructions keep their names.
    if (!m_node || !m_node->name || isDocumentNode(m_node) || m_node->type == XML_TEXT_NODE
        || m_node->type == XML_CDATA_SECTION_NODE || m_node->type == XML_COMMENT_NODE)
        return std::nullopt;
    return qualifiedXmlName(m_node);
}

std::optional<QString> EditableXmlNode::stringValue() const
{
    if (!m_node)
        return std::nullopt;
    switch (m_node->type) {
    case XML_ATTRIBUTE_NODE:
        // An attribute with no value node gives none, not an empty string.
        if (!m_node->children)
            return std::nullopt;
        return takeXmlChars(xmlNodeGetContent(m_node));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // These kinds hold their text directly in content, so nothing is gathered from children.
        return fromXmlChars(m_node->content);
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
        // xmlNodeGetContent joins all descendant text in document order; the allocated buffer it
        // returns is handed to takeXmlChars.
        return takeXmlChars(xmlNodeGetContent(m_node));
    default:
        return std::nullopt;
    }
}

bool EditableXmlNode::setStringValue(const QString &text) const
{
    if (!m_node)
        return false;
    const QByteArray utf8 = text.toUtf8();
    switch (m_node->type) {
    case XML_ELEMENT_NODE: {
        // The old children are detached, not freed, so handles still pointing at them stay valid.
        m_document->detachChildren(m_node);
        // An empty text leaves the element with no children at all, which is written as <a></a>,
        // or as <a/> with the compact bit.
        if (!utf8.isEmpty()) {
            // A text node takes its content literally; xmlNodeSetContent
            // would read entity references in it.
            xmlNodePtr textNode = xmlNewDocTextLen(m_node->doc, xmlChars(utf8), static_cast<int>(utf8.size()));
            if (textNode)
                xmlAddChild(m_node, textNode);
        }
        return true;
    }
    case XML_ATTRIBUTE_NODE: {
        // Unlike an element, an attribute always gets exactly one text child, even for an empty
        // text, so stringValue then gives "" rather than none.
        m_document->detachChildren(m_node);
        xmlNodePtr textNode = xmlNewDocTextLen(m_node->doc, xmlChars(utf8), static_cast<int>(utf8.size()));
        if (!textNode)
            return false;
        // Linked by hand: the single value node becomes both the first and the last child.
        textNode->parent = m_node;
        m_node->children = textNode;
        m_node->last = textNode;
        return true;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // The content is replaced in place with an explicit length, so the node and every handle
        // on it stay the same.
        xmlNodeSetContentLen(m_node, xmlChars(utf8), static_cast<int>(utf8.size()));
        return true;
    default:
        return false;
    }
}

bool EditableXmlNode::replaceChildren(const QList<EditableXmlNode> &nodes) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return false;
    // Every listed node is checked before anything changes, so a refusal leaves the tree exactly
    // as it was.
    for (const EditableXmlNode &n : nodes) {
        const xmlNode *raw = n.m_node;
        // A set parent means the node is still attached somewhere. A different shared data pointer
        // means another tree, and the element itself can never become its own child.
        if (!raw || raw->parent || n.m_document != m_document || raw == m_node)
            return false;
        if (raw->type != XML_ELEMENT_NODE && raw->type != XML_TEXT_NODE && raw->type != XML_COMMENT_NODE
            && raw->type != XML_PI_NODE && raw->type != XML_CDATA_SECTION_NODE)
            return false;
    }
    // The old children join the kept lists before the new ones are linked in.
    m_document->detachChildren(m_node);
    for (const EditableXmlNode &n : nodes) {
        // A detached node may still head a kept list of siblings; take it
        // out of that list before adopting it.
        auto &kept = m_document->detached;
        // For example, with a kept list A→B→C, adopting A moves that entry to B. Adopting B leaves
        // the entry on A, and the unlinking below joins A to C.
        for (xmlNodePtr &head : kept) {
            if (head == n.m_node)
                head = n.m_node->next;
        }
        // An entry set to null (the adopted node was the last of its list) is removed.
        std::erase(kept, nullptr);
        // The node leaves its old sibling chain, so the kept list it came from stays whole.
        if (n.m_node->prev)
            n.m_node->prev->next = n.m_node->next;
        if (n.m_node->next)
            n.m_node->next->prev = n.m_node->prev;
        n.m_node->prev = n.m_node->next = nullptr;
        // xmlAddChild merges adjacent text nodes; link by hand instead so the
        // handle stays on a node of the tree.
        n.m_node->parent = m_node;
        // Each node is appended at the end, so the children keep the order of `nodes`.
        if (!m_node->children) {
            m_node->children = n.m_node;
        } else {
            m_node->last->next = n.m_node;
            n.m_node->prev = m_node->last;
        }
        m_node->last = n.m_node;
    }
    return true;
}

QList<EditableXmlNode> EditableXmlNode::attributes() const
{
    QList<EditableXmlNode> result;
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return result;
    // Each xmlAttr is cast to a node pointer, which works because its leading fields match
    // xmlNode's. A node that is not an element gives an empty list.
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        result.append(EditableXmlNode(reinterpret_cast<xmlNodePtr>(a), m_document));
    return result;
}

QList<EditableXmlNode> EditableXmlNode::children() const
{
    QList<EditableXmlNode> result;
    if (!m_node)
        return result;
    // Works on any kind of node: for an attribute, this gives its value nodes.
    for (xmlNodePtr c = m_node->children; c; c = c->next)
        result.append(EditableXmlNode(c, m_document));
    return result;
}

QList<EditableXmlNode> EditableXmlNode::selfAndDescendantElements() const
{
    QList<EditableXmlNode> result;
    forEachElement([&](xmlNodePtr node) { result.append(EditableXmlNode(node, m_document)); });
    return result;
}

void EditableXmlNode::forEachElement(const std::function<void(_xmlNode *)> &visit) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return;
    // Pre-order walk without recursion or a stack. For a with children b (holding c) and d, it
    // visits a, b, c, climbs from c to b, moves on to d, then climbs to a and stops.
    for (xmlNodePtr node = m_node; node;) {
        if (node->type == XML_ELEMENT_NODE)
            visit(node);
        // Only elements are descended into, so the text below an element is never walked.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // The climb stops at the start node, so the start's own siblings are never visited.
        while (node != m_node && !node->next)
            node = node->parent;
        node = node == m_node ? nullptr : node->next;
    }
}

void EditableXmlNode::mergeCDataIntoText() const
{
    // The first pass only collects elements and the second pass edits them, because forEachElement
    // must not see the tree change during its walk.
    std::vector<xmlNodePtr> parents;
    forEachElement([&parents](_xmlNode *element) {
        for (xmlNodePtr child = element->children; child; child = child->next) {
            if (child->type == XML_CDATA_SECTION_NODE) {
                parents.push_back(element);
                // Each element is recorded once, however many CDATA sections it holds.
                return;
            }
        }
    });
    for (xmlNodePtr element : parents) {
        for (xmlNodePtr child = element->children; child;) {
            xmlNodePtr next = child->next;
            if (child->type == XML_CDATA_SECTION_NODE) {
                xmlNodePtr text = xmlNewDocText(child->doc, child->content);
                // On allocation failure the whole merge stops, and the changes already made stay.
                if (!text)
                    return;
                xmlReplaceNode(child, text);
                xmlFreeNode(child);
                // Pointing at the new text lets the merge check below run on it.
                child = text;
            }
            // A text merged into the one before it is freed by the merge.
            if (child->type == XML_TEXT_NODE && child->prev && child->prev->type == XML_TEXT_NODE)
                xmlTextMerge(child->prev, child);
            child = next;
        }
    }
}

EditableXmlNode EditableXmlNode::parent() const
{
    if (!m_node || !m_node->parent)
        return {};
    return EditableXmlNode(m_node->parent, m_document);
}

// A null handle gives 0, the same as a first child.
int EditableXmlNode::index() const { return m_node ? xmlSiblingIndex(m_node) : 0; }

std::optional<QList<EditableXmlNode>> EditableXmlNode::nodesForXPath(const QString &expression) const
{
    if (!m_node || !m_document)
        return std::nullopt;
    const QByteArray utf8 = expression.toUtf8();
    // An expression that does not compile is a result, not a message on
    // standard error.
    xmlSetStructuredErrorFunc(nullptr, ignoreXPathError);
    xmlXPathCompExprPtr compiled = xmlXPathCompile(xmlChars(utf8));
    // The handler is reset right after compiling, so only compile errors are swallowed here.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!compiled)
        return std::nullopt;
    xmlXPathContextPtr context = xmlXPathNewContext(m_document->doc);
    if (!context) {
        xmlXPathFreeCompExpr(compiled);
        return std::nullopt;
    }
    // Setting the context node makes relative expressions such as "./A" start from this node.
    context->node = m_node;
    context->error = ignoreXPathError;
    xmlXPathObjectPtr object = xmlXPathCompiledEval(compiled, context);
    // The context and the compiled expression are freed before the result is read; the result
    // object holds its node set on its own.
    xmlXPathFreeContext(context);
    xmlXPathFreeCompExpr(compiled);
    if (!object)
        return std::nullopt;

    // Each selected node becomes a handle that shares this tree.
    QList<EditableXmlNode> result
        = documentOrderNodes<EditableXmlNode>(object, [this](xmlNodePtr n) { return EditableXmlNode(n, m_document); });
    xmlXPathFreeObject(object);
    return result;
}

QList<EditableXmlNode> EditableXmlNode::nodesForXPathOrEmpty(const QString &expression) const
{
    // A failed expression and an empty selection both give an empty list here.
    return nodesForXPath(expression).value_or(QList<EditableXmlNode>());
}

QString EditableXmlNode::firstStringValueForXPath(const QString &expression) const
{
    const auto nodes = nodesForXPath(expression);
    if (!nodes || nodes->isEmpty())
        return QString();
    // Only the first selected node is read; the rest are ignored.
    return nodes->first().stringValue().value_or(QString());
}

namespace {

bool samePrefix(xmlNsPtr x, xmlNsPtr y)
{
    // Only the prefixes are compared, not the namespace URIs.
    return (!x && !y) || (x && y && xmlStrEqual(x->prefix, y->prefix));
}

// Two nodes alike by themselves: kind, name, attributes, text; not their
// children.
bool sameNode(xmlNodePtr x, xmlNodePtr y)
{
    if (x->type != y->type)
        return false;
    switch (x->type) {
    case XML_ELEMENT_NODE: {
        // An element that declares any namespace is never alike, even when both elements declare
        // the same one.
        if (!xmlStrEqual(x->name, y->name) || !samePrefix(x->ns, y->ns) || x->nsDef || y->nsDef)
            return false;
        xmlAttrPtr p = x->properties;
        xmlAttrPtr q = y->properties;
        // Attributes are compared in order, so the same attributes written in another order count
        // as different.
        for (; p && q; p = p->next, q = q->next) {
            if (!xmlStrEqual(p->name, q->name) || !samePrefix(p->ns, q->ns))
                return false;
            xmlNodePtr a = p->children;
            xmlNodePtr b = q->children;
            for (; a && b; a = a->next, b = b->next) {
                if (!sameNode(a, b))
                    return false;
            }
            // Attribute values must have the same number of value nodes.
            if (a || b)
                return false;
        }
        // Both attribute lists must end together, so an extra attribute on either side makes the
        // elements differ.
        return !p && !q;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // A text's name tells whether it is written escaped.
        return xmlStrEqual(x->name, y->name) && xmlStrEqual(x->content, y->content);
    case XML_ENTITY_REF_NODE:
        // An entity reference is compared by its name only.
        return xmlStrEqual(x->name, y->name);
    default:
        // Any other kind, the document node among them, is never alike, so sameTreeAs on two
        // documents returns false.
        return false;
    }
}

} // namespace

bool EditableXmlNode::sameTreeAs(const EditableXmlNode &other) const
{
    if (!m_node || !other.m_node)
        return false;
    // Both trees are walked together in document order, by their own links:
    // nothing is allocated, which a comparison of every object of a layout
    // with its partner felt.
    const xmlNodePtr root = m_node;
    // Only x is checked against root; y moves in step with x, so it is at the other tree's root
    // whenever x is at this one's.
    xmlNodePtr x = m_node;
    xmlNodePtr y = other.m_node;
    for (;;) {
        if (!sameNode(x, y))
            return false;
        // The walk descends when either side has children; if only one side has them, the trees
        // differ.
        if (x->type == XML_ELEMENT_NODE && (x->children || y->children)) {
            if (!x->children || !y->children)
                return false;
            x = x->children;
            y = y->children;
            continue;
        }
        // On to the next sibling, or to that of the nearest parent with one.
        for (;;) {
            // Tested before any sibling is looked at, so the siblings of either root are never
            // compared.
            if (x == root)
                return true;
            if (x->next || y->next) {
                if (!x->next || !y->next)
                    return false;
                x = x->next;
                y = y->next;
                break;
            }
            // Both sides climb together, having run out of siblings at the same depth.
            x = x->parent;
            y = y->parent;
        }
    }
}

namespace {

// A name a plain list expression may step by.
bool isPlainXmlName(QStringView name)
{
    // For example, "Item-2.a" passes, while "2Item", "a:b" and "" fail.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        // The ASCII test comes first because QChar::isLetterOrNumber also accepts non-ASCII
        // letters.
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.');
    });
}

} // namespace

std::optional<PlainDescendantList> plainDescendantList(QStringView xpath)
{
    static const QString kNotParent = QStringLiteral("[not(parent::");
    if (!xpath.startsWith(u".//"))
        return std::nullopt;
    // The name starts out as everything after ".//", and the predicate is then split off it.
    PlainDescendantList list { xpath.mid(3), {} };
    // For ".//Item[not(parent::Group)]" the bracket is at 4. The excluded name is the text after
    // the 13-character marker, minus the closing ")]", which is "Group", and the name becomes
    // "Item".
    if (const qsizetype bracket = list.name.indexOf(kNotParent); bracket >= 0) {
        if (!list.name.endsWith(u")]"))
            return std::nullopt;
        list.excludedParent = list.name.mid(bracket + kNotParent.size()).chopped(2);
        list.name = list.name.left(bracket);
        if (!isPlainXmlName(list.excludedParent))
            return std::nullopt;
    }
    // Any other predicate or character fails this check, so ".//Item[@id]" gives none and is
    // evaluated as XPath instead.
    if (!isPlainXmlName(list.name))
        return std::nullopt;
    return list;
}

QList<EditableXmlNode> selectListNodes(const EditableXmlNode &root, const QString &xpath)
{
    // A null root or the document node goes straight to XPath evaluation.
    if (root.isNull() || root.raw()->type != XML_ELEMENT_NODE)
        return root.nodesForXPathOrEmpty(xpath);
    if (const std::optional<PlainDescendantList> list = plainDescendantList(xpath)) {
        const QByteArray name = list->name.toUtf8();
        const QByteArray parentName = list->excludedParent.toUtf8();
        QList<EditableXmlNode> found;
        for (xmlNode *element = rawxml::nextElement(root.raw(), root.raw()); element;
             element = rawxml::nextElement(element, root.raw())) {
            if (!rawxml::namedWithoutNamespace(element, name.constData()))
                continue;
            // The parent test runs only when the expression excluded a parent.
            if (!parentName.isEmpty() && rawxml::namedWithoutNamespace(element->parent, parentName.constData()))
                continue;
            found.append(root.handleOn(element));
        }
        return found;
    }
    // For "./A/B" each step replaces the current level with the named element children of its
    // nodes. Parents are taken in document order and each parent's children in order, so the
    // result stays in document order.
    if (xpath.startsWith(u"./")) {
        const QList<QStringView> steps = QStringView(xpath).mid(2).split(u'/');
        // Any step that is not plain falls back to XPath. This covers "*", "..", "@id" and the
        // empty step that "./A//B" splits into.
        if (!std::all_of(steps.begin(), steps.end(), isPlainXmlName))
            return root.nodesForXPathOrEmpty(xpath);
        std::vector<_xmlNode *> level { root.raw() };
        for (const QStringView step : steps) {
            const QByteArray name = step.toUtf8();
            std::vector<_xmlNode *> next;
            for (_xmlNode *parent : level) {
                for (_xmlNode *child = parent->children; child; child = child->next) {
                    if (child->type == XML_ELEMENT_NODE && rawxml::namedWithoutNamespace(child, name.constData()))
                        next.push_back(child);
                }
            }
            // A step with no matches empties the level, so every later step also finds nothing.
            level = std::move(next);
        }
        QList<EditableXmlNode> found;
        found.reserve(qsizetype(level.size()));
        for (_xmlNode *element : level)
            found.append(root.handleOn(element));
        return found;
    }
    return root.nodesForXPathOrEmpty(xpath);
}

namespace {

// Walks the subtree as sameTreeAs compares it and, with `bytes`, writes what
// it compares, each part closed so that no two trees give the same bytes: a
// string by its length, an element and an attribute by an end mark after
// their children. False where two unlike trees could be written out alike:
// namespaces, a text split over two nodes or empty, an attribute value of
// other than one text, entity references, unescaped texts, node kinds
// sameTreeAs does not compare. A parse gives none of these in a DDR's
// elements.
bool readPrintedForm(xmlNodePtr root, std::string *bytes)
{
    // Each string is written as its length in raw size_t bytes, followed by its bytes. A null text
    // and an empty text both give length 0.
    const auto add = [bytes](const xmlChar *text) {
        if (!bytes)
            return;
        const std::size_t size = text ? std::strlen(reinterpret_cast<const char *>(text)) : 0;
        bytes->append(reinterpret_cast<const char *>(&size), sizeof size);
        if (size)
            bytes->append(reinterpret_cast<const char *>(text), size);
    };
    const auto mark = [bytes](char c) {
        if (bytes)
            *bytes += c;
    };
    // Entries are nodes still to read, or end marks (a null node) to write
    // once the children before them are done.
    std::vector<xmlNodePtr> pending { root };
    while (!pending.empty()) {
        const xmlNodePtr node = pending.back();
        pending.pop_back();
        // A null entry stands for an end mark, written only after every child pushed above it has
        // been read.
        if (!node) {
            mark(')');
            continue;
        }
        switch (node->type) {
        case XML_ELEMENT_NODE: {
            // Any namespace, declared or used, makes the form ambiguous, so the subtree is
            // refused.
            if (node->nsDef || node->ns)
                return false;
            mark('e');
            add(node->name);
            for (xmlAttrPtr a = node->properties; a; a = a->next) {
                const xmlNodePtr value = a->children;
                // Each attribute value must be exactly one plain, escaped text node.
                if (a->ns || !value || value->next || value->type != XML_TEXT_NODE || !xmlStrEqual(value->name, xmlStringText))
                    return false;
                mark('a');
                add(a->name);
                add(value->content);
            }
            // This mark closes the attribute list. The null pushed next closes the children once
            // they are all read.
            mark(')');
            pending.push_back(nullptr);
            const std::size_t from = pending.size();
            for (xmlNodePtr child = node->children; child; child = child->next) {
                // An empty text, or two texts side by side, could be written out like another
                // tree, so either one is refused.
                if (child->type == XML_TEXT_NODE
                    && (!child->content || !*child->content || (child->next && child->next->type == XML_TEXT_NODE)))
                    return false;
                pending.push_back(child);
            }
            // The children are pushed in order and then reversed, so the stack pops them first to
            // last: p, q, r become r, q, p and p comes off first.
            std::reverse(pending.begin() + std::ptrdiff_t(from), pending.end());
            break;
        }
        case XML_TEXT_NODE:
            // Only texts carrying the standard text name pass; a text written unescaped has
            // another name and is refused.
            if (!xmlStrEqual(node->name, xmlStringText))
                return false;
            [[fallthrough]];
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            // One character per node kind keeps texts, CDATA sections, comments and processing
            // instructions apart.
            mark(char('0' + node->type));
            add(node->name);
            add(node->content);
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<QByteArray> EditableXmlNode::treeDigest() const
{
    std::string bytes;
    if (!m_node || !readPrintedForm(m_node, &bytes))
        return std::nullopt;
    // The MD5 digest of the byte form; a refused subtree has already returned none.
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Md5);
}

bool EditableXmlNode::printsAsItsTree() const
{
    // With no byte buffer the same walk only checks the subtree and writes nothing.
    return m_node && readPrintedForm(m_node, nullptr);
}

namespace {

// The node written out as UTF-8, untrimmed; empty when the dump fails.
QByteArray serialized(xmlNodePtr node, int options)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return QByteArray();
    // The save context carries this call's settings; nothing is switched in
    // libxml2's per-thread defaults.
    int saveOptions = XML_SAVE_NO_DECL | XML_SAVE_AS_XML;
    // Without the compact bit (4), empty elements are written as <a></a>; with it, as <a/>.
    if (!(options & EditableXmlCompactEmptyElements))
        saveOptions |= XML_SAVE_NO_EMPTY;
    if (options & EditableXmlPrettyPrint)
        saveOptions |= XML_SAVE_FORMAT;
    QByteArray result;
    // Writing in UTF-8 keeps non-ASCII characters as themselves in the output.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", saveOptions);
    if (save) {
        const long written = xmlSaveTree(save, node);
        xmlSaveClose(save);
        // A negative count means the write failed, and the result stays empty.
        if (written >= 0)
            result = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return result;
}

// CDATA sections count as text here as well.
bool isTextNode(const xmlNode *node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

} // namespace

QString EditableXmlNode::xmlString(int options) const
{
    if (!m_node)
        return QString();
    const QString result = QString::fromUtf8(serialized(m_node, options));
    // Text nodes are not trimmed, so white space at the edges of their content survives.
    return isTextNode(m_node) ? result : result.trimmed();
}

QByteArray EditableXmlNode::xmlStringUtf8(int options) const
{
    if (!m_node)
        return QByteArray();
    const QByteArray result = serialized(m_node, options);
    // QByteArray::trimmed removes ASCII white space only.
    return isTextNode(m_node) ? result : result.trimmed();
}

} // namespace vantrel
