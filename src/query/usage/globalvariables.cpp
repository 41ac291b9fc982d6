#include "query/usage/usage.h"

#include "query/querycontroller.h"

#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/usage/usagelists.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantrel {

namespace {

using Q = XMLQueryType;

// Every text of a report that can mention a "$$" variable: plain calculation
// text, Set Variable names, step targets, layout merge text and path lists.
// mentionNodesByWalk finds the same nodes in one walk of the tree; the
// expression stays as the reference the walk is tested against.
constexpr const char *kMentionSearch
    = "//Chunk[@type='NoRef' and contains(.,'$$')] | //Step[@id='141']/Name[contains(.,'$$')] | "
      "//Step/Field[contains(.,'$$')] | //Step/InputFields/InputField/Field[contains(.,'$$')] | "
      "//TextObj/CharacterStyleVector/Style/Data[contains(.,'<<$$')] | "
      "/FMPReport/File/ExternalDataSourcesCatalog/FileReference/@pathList[contains(.,'$$')] | "
      "//UniversalPathList[contains(.,'$$')]";

bool attributeIs(xmlNode *element, const char *name, const char *value)
{
    xmlChar *text = xmlGetNoNsProp(element, BAD_CAST name);
    const bool equal = text && xmlStrcmp(text, BAD_CAST value) == 0;
    xmlFree(text);
    return equal;
}

// contains(., needle) on an element: its string value, all the text below it.
bool stringValueContains(const xmlNode *element, const char *needle)
{
    const xmlNode *only = element->children;
    if (!only)
        return false;
    if (!only->next && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE))
        return only->content && std::strstr(reinterpret_cast<const char *>(only->content), needle);
    xmlChar *text = xmlNodeGetContent(element);
    const bool found = text && std::strstr(reinterpret_cast<const char *>(text), needle);
    xmlFree(text);
    return found;
}

bool mentionsVariable(xmlNode *node)
{
    const xmlNode *parent = node->parent;
    if (rawxml::namedWithoutNamespace(node, "Chunk"))
        return attributeIs(node, "type", "NoRef") && stringValueContains(node, "$$");
    if (rawxml::namedWithoutNamespace(node, "Name"))
        return rawxml::namedWithoutNamespace(parent, "Step") && attributeIs(node->parent, "id", "141")
            && stringValueContains(node, "$$");
    if (rawxml::namedWithoutNamespace(node, "Field")) {
        const bool stepTarget = rawxml::namedWithoutNamespace(parent, "Step")
            || (rawxml::namedWithoutNamespace(parent, "InputField")
                && rawxml::namedWithoutNamespace(parent->parent, "InputFields")
                && rawxml::namedWithoutNamespace(parent->parent->parent, "Step"));
        return stepTarget && stringValueContains(node, "$$");
    }
    if (rawxml::namedWithoutNamespace(node, "Data"))
        return rawxml::namedWithoutNamespace(parent, "Style")
            && rawxml::namedWithoutNamespace(parent->parent, "CharacterStyleVector")
            && rawxml::namedWithoutNamespace(parent->parent->parent, "TextObj") && stringValueContains(node, "<<$$");
    if (rawxml::namedWithoutNamespace(node, "UniversalPathList"))
        return stringValueContains(node, "$$");
    return false;
}

// The pathList attribute of a file reference of the external data sources.
xmlAttr *mentioningPathList(xmlNode *node)
{
    if (!rawxml::namedWithoutNamespace(node, "FileReference"))
        return nullptr;
    const xmlNode *catalog = node->parent;
    if (!rawxml::namedWithoutNamespace(catalog, "ExternalDataSourcesCatalog")
        || !rawxml::namedWithoutNamespace(catalog->parent, "File")
        || !rawxml::namedWithoutNamespace(catalog->parent->parent, "FMPReport") || !catalog->parent->parent->parent
        || catalog->parent->parent->parent->type != XML_DOCUMENT_NODE)
        return nullptr;
    xmlAttr *pathList = xmlHasNsProp(node, BAD_CAST "pathList", nullptr);
    if (!pathList)
        return nullptr;
    xmlChar *text = xmlNodeGetContent(reinterpret_cast<xmlNode *>(pathList));
    const bool found = text && std::strstr(reinterpret_cast<const char *>(text), "$$");
    xmlFree(text);
    return found ? pathList : nullptr;
}

// ancestor-or-self::Step/@enable: the outermost step that has the attribute.
bool liesInDisabledStep(const xmlNode *node)
{
    const xmlNode *enableHolder = nullptr;
    for (const xmlNode *ancestor = node; ancestor && ancestor->type == XML_ELEMENT_NODE; ancestor = ancestor->parent) {
        if (rawxml::namedWithoutNamespace(ancestor, "Step")
            && xmlHasNsProp(const_cast<xmlNode *>(ancestor), BAD_CAST "enable", nullptr))
            enableHolder = ancestor;
    }
    return enableHolder && attributeIs(const_cast<xmlNode *>(enableHolder), "enable", "False");
}

// The exact forms a variable is written in, with their counts, in the order
// first met.
struct FormCounts {
    QStringList forms;
    QHash<QString, int> counts;

    void add(const QString &form, int count = 1)
    {
        if (!counts.contains(form))
            forms.append(form);
        counts[form] += count;
    }
};

struct FileMentions {
    UsageMap uses;
    QHash<QString, FormCounts> forms;
};

// The variable names a text mentions, after quoted text and block comments
// are dropped (an escaped quote does not end a quoted text).
QStringList mentionsIn(const QString &text)
{
    QString clean = text;
    clean.replace(QLatin1String("\\\""), QLatin1String(" "));
    clean = textOutsideMarkers(clean, QStringLiteral("/*"), QStringLiteral("*/"));
    clean = textOutsideMarkers(clean, QStringLiteral("\""), QStringLiteral("\""));
    return globalVariableNames(clean);
}

void collectFileMentions(QueryController &controller, const XmlNode &fileNode, bool severalFiles, FileMentions &out)
{
    const QString fileName = severalFiles ? usageFileName(fileNode) : QString();
    for (const XmlNode &node : mentionNodesByWalk(fileNode)) {
        for (const QString &mention : mentionsIn(node.stringValue())) {
            const QString key = mention.toLower();
            BrowserItemList &uses = out.uses.usesOf(key);
            // Each mention gets items of its own, even two in one node.
            for (const BrowserItemPtr &use : controller.browserItemsForOwningElements({ node })) {
                if (severalFiles)
                    addAggregateFileName(*use, fileName);
                uses.append(use);
            }
            out.forms[key].add(mention);
        }
    }
}

// The most frequent form names the variable; with several forms, every form
// and its count, most frequent first, one per line (CR). Forms as frequent as
// each other keep the order in which they were first met.
std::pair<QString, QString> nameAndVariants(const FormCounts &counts)
{
    QStringList forms = counts.forms;
    std::stable_sort(forms.begin(), forms.end(),
        [&](const QString &a, const QString &b) { return counts.counts.value(a) > counts.counts.value(b); });
    if (forms.size() < 2)
        return { forms.value(0), QString() };
    QStringList lines;
    for (const QString &form : std::as_const(forms))
        lines << form + QStringLiteral(" (") + QString::number(counts.counts.value(form)) + QLatin1Char(')');
    return { forms.first(), lines.join(QLatin1Char('\r')) };
}

} // namespace

XmlNodeList mentionNodesByWalk(const XmlNode &fileNode)
{
    XmlNodeList found;
    const XmlDocument document = fileNode.isNull() ? XmlDocument() : fileNode.document();
    xmlNode *root = document.isNull() ? nullptr : xmlDocGetRootElement(document.raw());
    if (!root)
        return found;
    const std::shared_ptr<const XmlDocumentData> data = document.data();
    // An attribute comes right after its element in document order, before
    // the element's children.
    forEachElementInDocumentOrder(root, [&](xmlNode *node) {
        if (mentionsVariable(node)) {
            if (!liesInDisabledStep(node))
                found.append(XmlNode(node, data));
        } else if (xmlAttr *pathList = mentioningPathList(node)) {
            if (!liesInDisabledStep(node))
                found.append(XmlNode(reinterpret_cast<xmlNode *>(pathList), data));
        }
    });
    return found;
}

XmlNodeList mentionNodesByXPath(const XmlNode &fileNode)
{
    XmlNodeList found;
    for (const XmlNode &node : xpathNodes(fileNode, kMentionSearch)) {
        if (xpathFirstStringValue(node, "ancestor-or-self::Step/@enable") != QLatin1String("False"))
            found.append(node);
    }
    return found;
}

// Each file is searched in a task of its own; the results are joined in
// input order, so the children of a variable list the files in that order.
BrowserItemList Usage::buildBrowserItemListForGlobalVariables(const XmlNodeList &nodes)
{
    const bool severalFiles = nodes.size() != 1;
    std::vector<FileMentions> perFile(std::size_t(nodes.size()));
    Dispatch::concurrentForEach(perFile.size(), [&](std::size_t i) {
        if (!nodes.at(qsizetype(i)).isNull())
            collectFileMentions(m_controller, nodes.at(qsizetype(i)), severalFiles, perFile[i]);
    });
    UsageMap uses;
    QHash<QString, FormCounts> forms;
    for (FileMentions &mentions : perFile) {
        uses.append(std::move(mentions.uses));
        for (auto it = mentions.forms.cbegin(); it != mentions.forms.cend(); ++it) {
            FormCounts &merged = forms[it.key()];
            for (const QString &form : it->forms)
                merged.add(form, it->counts.value(form));
        }
    }

    const Q code = severalFiles ? Q::globalVariable_AGGREGATE : Q::globalVariable;
    const XmlNode node = severalFiles ? XmlNode() : nodes.first();
    BrowserItemList items;
    items.reserve(uses.keys.size());
    for (const QString &key : std::as_const(uses.keys)) {
        const BrowserItemList &children = uses.uses[key];
        const auto [name, variants] = nameAndVariants(forms.value(key));
        auto item = BrowserItem::create(name, code, node, m_controller.weak_from_this());
        item->setChildren(children);
        item->setDetailData({ { QStringLiteral("GLOBALVARIABLE_Appearances"), QString::number(children.size()) },
            { QStringLiteral("GLOBALVARIABLE_NameCaseVariants"), variants } });
        item->detailsPulled = true;
        items.append(std::move(item));
    }
    if (items.isEmpty())
        return { noFoundItemsBrowserItem() };
    sortByCodePointName(items, true);
    return items;
}

} // namespace vantrel
