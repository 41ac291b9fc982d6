#include "xmldocument.h"

#include "model/documentmemos.h"
#include "model/libxmltext.h"
#include "model/xmllibrary.h"
#include "platform/logging.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QtCore/QBuffer>
#include <QtCore/QHash>

#include <algorithm>
#include <cstring>

namespace vantrel {

struct XmlDocumentData {
    xmlDocPtr doc = nullptr;
    // Destroyed after the tree is freed: the memos only hold pointers into it.
    DocumentMemos memos;
    ~XmlDocumentData()
    {
        if (doc)
            xmlFreeDoc(doc);
    }
};

namespace {

constexpr int kParseOptions = XML_PARSE_RECOVER | XML_PARSE_NOWARNING | XML_PARSE_HUGE | XML_PARSE_NONET;

void ignoreXPathError(void *, xmlErrorPtr)
{
}

// Compiled expressions are kept per thread: libxml2's compiled form is not tied
// to a document but is not safe to share between concurrent evaluations.
class CompiledExpressionCache
{
public:
    ~CompiledExpressionCache() { clear(); }

    xmlXPathCompExprPtr get(const QByteArray &expression)
    {
        auto it = m_cache.constFind(expression);
        if (it != m_cache.constEnd())
            return it.value();
        if (m_cache.size() >= kMaxEntries)
            clear();
        xmlXPathCompExprPtr compiled = xmlXPathCompile(reinterpret_cast<const xmlChar *>(expression.constData()));
        if (compiled)
            m_cache.insert(expression, compiled);
        return compiled;
    }

private:
    static constexpr int kMaxEntries = 2048;
    void clear()
    {
        for (xmlXPathCompExprPtr c : std::as_const(m_cache))
            xmlXPathFreeCompExpr(c);
        m_cache.clear();
    }
    QHash<QByteArray, xmlXPathCompExprPtr> m_cache;
};

CompiledExpressionCache &expressionCache()
{
    thread_local CompiledExpressionCache cache;
    return cache;
}

// One evaluation context per thread, made once and reused: a new context
// registers every XPath function again, which costs more than most of the
// program's evaluations. The context keeps no document between evaluations:
// each one points it at its document and context node, resets what a new
// context starts with, and clears both pointers when done, so a document
// freed later is never reached through it. An evaluation that starts while
// the thread's context is busy (none does today) gets a context of its own.
class EvaluationContext
{
public:
    EvaluationContext() = default;
    EvaluationContext(const EvaluationContext &) = delete;
    EvaluationContext &operator=(const EvaluationContext &) = delete;
    ~EvaluationContext()
    {
        if (m_context)
            xmlXPathFreeContext(m_context);
    }

    // The context to evaluate with, pointed at `node` of `doc`, or null when
    // none can be made. Hand it back with release().
    xmlXPathContextPtr acquire(xmlDocPtr doc, xmlNodePtr node)
    {
        xmlXPathContextPtr context = nullptr;
        if (!m_busy) {
            if (!m_context)
                m_context = xmlXPathNewContext(nullptr);
            context = m_context;
        } else {
            context = xmlXPathNewContext(nullptr);
        }
        if (!context)
            return nullptr;
        if (context == m_context)
            m_busy = true;
        context->doc = doc;
        context->node = node;
        context->contextSize = -1;
        context->proximityPosition = -1;
        context->depth = 0;
        context->opCount = 0;
        context->error = ignoreXPathError;
        return context;
    }

    void release(xmlXPathContextPtr context)
    {
        if (context != m_context) {
            xmlXPathFreeContext(context);
            return;
        }
        context->doc = nullptr;
        context->node = nullptr;
        xmlResetError(&context->lastError);
        m_busy = false;
    }

private:
    xmlXPathContextPtr m_context = nullptr;
    bool m_busy = false;
};

EvaluationContext &evaluationContext()
{
    thread_local EvaluationContext context;
    return context;
}

int readFromDevice(void *context, char *buffer, int length)
{
    if (length <= 0)
        return 0;
    const qint64 count = static_cast<QIODevice *>(context)->read(buffer, length);
    return count < 0 ? -1 : static_cast<int>(count);
}

// What the parse on this thread met that the parser's own errors do not say.
struct ParseWatch {
    bool declaresEntities = false;
    int entityLine = 0;
};

thread_local ParseWatch *currentWatch = nullptr;

// A DDR never declares entities. A document that does is refused at its first
// declaration, before any reference can be expanded: with the size limits
// lifted, nested or repeated entities would otherwise grow without bound.
void refuseEntityDeclaration(void *context)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (currentWatch && !currentWatch->declaresEntities) {
        currentWatch->declaresEntities = true;
        currentWatch->entityLine = ctxt && ctxt->input ? ctxt->input->line : 0;
    }
    if (ctxt)
        xmlStopParser(ctxt);
}

void onEntityDeclaration(void *context, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    refuseEntityDeclaration(context);
}

void onUnparsedEntityDeclaration(void *context, const xmlChar *, const xmlChar *, const xmlChar *, const xmlChar *)
{
    refuseEntityDeclaration(context);
}

} // namespace

// ---------------------------------------------------------------------------
// XmlDocument

XmlParseResult XmlDocument::parse(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        XmlParseResult result;
        result.error = QStringLiteral("Document is empty");
        return result;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer);
}

XmlParseResult XmlDocument::parse(QIODevice &device)
{
    initializeXmlLibrary();
    const LargePagesScope largePages;
    XmlParseResult result;

    FirstXmlError firstError;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        result.error = QStringLiteral("Unknown error");
        return result;
    }
    ctxt->sax->entityDecl = onEntityDeclaration;
    ctxt->sax->unparsedEntityDecl = onUnparsedEntityDeclaration;
    ParseWatch watch;
    currentWatch = &watch;
    // libxml2's error handlers are per thread; route this parse's errors to us
    // so nothing reaches standard error and the first one is kept.
    xmlSetStructuredErrorFunc(&firstError, collectFirstXmlError);
    // The parser pulls the bytes in chunks, so no whole-file buffer is made
    // (a report can be larger than the memory left, or than 2 GB). Encoding
    // detection and options are those of the in-memory reader.
    xmlDocPtr doc = xmlCtxtReadIO(ctxt, readFromDevice, nullptr, &device, nullptr, nullptr, kParseOptions);
    const bool wellFormed = ctxt->wellFormed != 0;
    // In recover mode the parser goes on after most errors, but where it
    // cannot read on (a NUL, an undecodable unit) it ends the document there:
    // input is left over, decoded or not, and the rest is never read.
    const xmlParserInputPtr input = ctxt->input;
    const bool leftOver = ctxt->disableSAX != 0 || !device.atEnd()
        || (input && input->cur && input->end && input->cur < input->end)
        || (input && input->buf && input->buf->raw && xmlBufUse(input->buf->raw) > 0);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    currentWatch = nullptr;
    xmlFreeParserCtxt(ctxt);

    if (watch.declaresEntities) {
        if (doc)
            xmlFreeDoc(doc);
        result.entitiesDeclared = true;
        result.error = QStringLiteral("Document declares entities");
        result.errorLine = watch.entityLine;
        return result;
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        result.error = firstError.seen ? firstError.message : QStringLiteral("Unknown error");
        result.errorLine = firstError.line;
        return result;
    }

    // Gives every element its document position once, before any other thread
    // reads the tree, so later XPath sorts are cheap and read-only.
    xmlXPathOrderDocElems(doc);

    auto data = std::make_shared<XmlDocumentData>();
    data->doc = doc;
    result.document = XmlDocument(std::move(data));
    if (!wellFormed || firstError.seen) {
        result.recovered = true;
        result.cutShort = leftOver;
        result.error = firstError.seen ? firstError.message : QStringLiteral("Unknown error");
        result.errorLine = firstError.line;
    }
    return result;
}

XmlNode XmlDocument::node() const
{
    if (!m_data)
        return {};
    return XmlNode(reinterpret_cast<xmlNodePtr>(m_data->doc), m_data);
}

XmlNode XmlDocument::rootElement() const
{
    if (!m_data)
        return {};
    return XmlNode(xmlDocGetRootElement(m_data->doc), m_data);
}

_xmlDoc *XmlDocument::raw() const
{
    return m_data ? m_data->doc : nullptr;
}

// ---------------------------------------------------------------------------
// XmlNode

XmlNode::XmlNode(_xmlNode *node, std::shared_ptr<const XmlDocumentData> document)
    : m_node(node)
    , m_document(node ? std::move(document) : nullptr)
{
}

XmlDocument XmlNode::document() const
{
    return XmlDocument(m_document);
}

const DocumentMemos *documentMemosOf(const XmlNode &node)
{
    const XmlDocumentData *data = node.documentIdentity();
    return data ? &data->memos : nullptr;
}

int XmlNode::kind() const
{
    return m_node ? static_cast<int>(m_node->type) : 0;
}

QString XmlNode::name() const
{
    if (!m_node || !m_node->name)
        return {};
    if (m_node->type == XML_DOCUMENT_NODE || m_node->type == XML_HTML_DOCUMENT_NODE)
        return {};
    return qualifiedXmlName(m_node);
}

QString XmlNode::localName() const
{
    if (!m_node || !m_node->name || m_node->type == XML_DOCUMENT_NODE)
        return {};
    return fromXmlChars(m_node->name);
}

bool XmlNode::hasName(const char *utf8Name) const
{
    return m_node && m_node->name && (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE)
        && !m_node->ns && std::strcmp(reinterpret_cast<const char *>(m_node->name), utf8Name) == 0;
}

QString XmlNode::stringValue() const
{
    if (!m_node)
        return {};
    switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return fromXmlChars(m_node->content);
    case XML_ATTRIBUTE_NODE:
    case XML_ELEMENT_NODE: {
        // One text or CDATA child (most elements, every plain attribute) is
        // its own string value: read in place instead of gathered into a copy.
        const xmlNode *only = m_node->children;
        if (only && !only->next && only->content
            && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE))
            return fromXmlChars(only->content);
        return takeXmlChars(xmlNodeGetContent(m_node));
    }
    case XML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
        // libxml2 gathers the descendant text and CDATA in document order.
        return takeXmlChars(xmlNodeGetContent(m_node));
    default: {
        QString result;
        for (xmlNodePtr c = m_node->children; c; c = c->next)
            result += XmlNode(c, m_document).stringValue();
        return result;
    }
    }
}

XmlNode XmlNode::attributeForName(const QString &name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return {};
    const QByteArray utf8 = name.toUtf8();
    for (xmlAttrPtr a = m_node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char *>(a->name), utf8.constData()) == 0)
            return XmlNode(reinterpret_cast<xmlNodePtr>(a), m_document);
    }
    return {};
}

QList<XmlNode> XmlNode::attributes() const
{
    QList<XmlNode> result;
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return result;
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        result.append(XmlNode(reinterpret_cast<xmlNodePtr>(a), m_document));
    return result;
}

XmlNode XmlNode::parent() const
{
    if (!m_node || m_node->type == XML_DOCUMENT_NODE)
        return {};
    return XmlNode(m_node->parent, m_document);
}

QList<XmlNode> XmlNode::children() const
{
    QList<XmlNode> result;
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE) {
        if (m_node) {
            for (xmlNodePtr c = m_node->children; c; c = c->next)
                result.append(XmlNode(c, m_document));
        }
        return result;
    }
    for (xmlNodePtr c = m_node->children; c; c = c->next)
        result.append(XmlNode(c, m_document));
    return result;
}

QList<XmlNode> XmlNode::elementChildren() const
{
    QList<XmlNode> result;
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return result;
    for (xmlNodePtr c = m_node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            result.append(XmlNode(c, m_document));
    }
    return result;
}

int XmlNode::index() const { return m_node ? xmlSiblingIndex(m_node) : 0; }

int XmlNode::elementOrdinal() const
{
    if (!m_node)
        return 0;
    int i = 0;
    for (xmlNodePtr p = m_node->prev; p; p = p->prev) {
        if (p->type == XML_ELEMENT_NODE)
            ++i;
    }
    return m_node->type == XML_ELEMENT_NODE ? i + 1 : i;
}

QByteArray XmlNode::xmlStringUtf8() const
{
    if (!m_node)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return {};
    QByteArray result;
    if (m_node->type == XML_DOCUMENT_NODE) {
        xmlChar *mem = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(reinterpret_cast<xmlDocPtr>(m_node), &mem, &size, "UTF-8", 0);
        if (mem) {
            result = QByteArray(reinterpret_cast<const char *>(mem), size);
            xmlFree(mem);
        }
    } else if (m_node->type == XML_ATTRIBUTE_NODE) {
        xmlAttrSerializeTxtContent(buffer, m_node->doc, reinterpret_cast<xmlAttrPtr>(m_node), m_node->children ? m_node->children->content : nullptr);
        result = QByteArray(" ") + QByteArray(reinterpret_cast<const char *>(m_node->name)) + "=\""
            + QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer)) + "\"";
    } else {
        xmlNodeDump(buffer, m_node->doc, m_node, 0, 0);
        result = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return result;
}

void XmlNode::appendXmlUtf8(std::string &out) const
{
    if (!m_node)
        return;
    if (m_node->type == XML_DOCUMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) {
        const QByteArray text = xmlStringUtf8();
        out.append(text.constData(), std::size_t(text.size()));
        return;
    }
    // The same writer as xmlNodeDump's, with its small output buffer handed
    // on to `out` as it fills.
    const auto append = [](void *context, const char *bytes, int length) {
        static_cast<std::string *>(context)->append(bytes, std::size_t(length));
        return length;
    };
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(append, nullptr, &out, nullptr);
    if (!output)
        return;
    xmlNodeDumpOutput(output, m_node->doc, m_node, 0, 0, nullptr);
    xmlOutputBufferClose(output);
}

QString XmlNode::xmlString() const
{
    return QString::fromUtf8(xmlStringUtf8());
}

std::optional<QList<XmlNode>> XmlNode::nodesForXPath(const QString &expression) const
{
    return nodesForXPath(expression.toUtf8().constData());
}

std::optional<QList<XmlNode>> XmlNode::nodesForXPath(const char *utf8Expression) const
{
    if (!m_node || !m_document)
        return std::nullopt;
    xmlXPathCompExprPtr compiled = expressionCache().get(QByteArray(utf8Expression));
    if (!compiled)
        return std::nullopt;

    EvaluationContext &contexts = evaluationContext();
    xmlXPathContextPtr context = contexts.acquire(m_document->doc, m_node);
    if (!context)
        return std::nullopt;
    xmlXPathObjectPtr object = xmlXPathCompiledEval(compiled, context);
    contexts.release(context);
    if (!object)
        return std::nullopt;

    QList<XmlNode> result
        = documentOrderNodes<XmlNode>(object, [this](xmlNodePtr n) { return XmlNode(n, m_document); });
    xmlXPathFreeObject(object);
    return result;
}

XmlNode XmlNode::nodeForXPath(const QString &expression) const
{
    const auto nodes = nodesForXPath(expression);
    if (!nodes || nodes->isEmpty())
        return {};
    return nodes->last();
}

} // namespace vantrel
