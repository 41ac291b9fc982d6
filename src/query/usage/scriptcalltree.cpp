#include "query/usage/usage.h"

#include "query/querycontroller.h"

#include "model/rawxml.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/usage/scriptcallgraph.h"
#include "query/usage/usagelists.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

namespace {

const QString kScriptReferenceURL = QStringLiteral("http://scriptreference/");

// Everything but ASCII letters, digits and "-._~" is percent-encoded, the
// slash included, so a slash in a key only ever separates its parts. (URLs
// decode an encoded "_" or "~" again, so those could not mark anything.)
QString keyComponent(const QString &text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }

bool isScriptDefinition(const XmlNode &node)
{
    if (node.isNull() || !node.hasName("Script"))
        return false;
    const XmlNode parent = node.parent();
    return parent.hasName("ScriptCatalog") || parent.hasName("Group");
}

// "./StepList/Step[@enable='True']/Script" of a script, in document order,
// read from the raw children: a long chain asks it of every script, and a
// script may hold thousands of steps.
XmlNodeList calledScriptReferences(const XmlNode &script)
{
    using namespace rawxml;
    XmlNodeList references;
    if (!script.isElement())
        return references;
    const std::shared_ptr<const XmlDocumentData> document = script.document().data();
    for (xmlNode *stepList = script.raw()->children; stepList; stepList = stepList->next) {
        if (!named(stepList, "StepList"))
            continue;
        for (xmlNode *step = stepList->children; step; step = step->next) {
            if (!named(step, "Step"))
                continue;
            const xmlAttr *enable = attribute(step, "enable");
            if (!enable || attributeText(enable) != QLatin1String("True"))
                continue;
            for (xmlNode *child = step->children; child; child = child->next) {
                if (named(child, "Script"))
                    references.append(XmlNode(child, document));
            }
        }
    }
    return references;
}

QString scriptKey(const QString &fileName, const QString &id)
{
    return keyComponent(fileName) + QLatin1Char('/') + keyComponent(id);
}

// One child of a node in a call tree: a script, or the script a step names
// that the DDR does not hold.
struct CallTarget {
    XmlNode script;
    QString missingKey;
    QString missingName;
    QString missingFile;
};

enum class Direction { Downward, Upward };

class CallTreeBuilder
{
public:
    CallTreeBuilder(QueryController &controller, const XmlNode &origin)
        : m_controller(controller)
        , m_originFileName(usageFileName(origin))
    { }

    int buildTree(const XmlNode &origin, Direction direction);
    void forgetVisited() { m_visited.clear(); }

    ScriptCallGraph graph;
    BrowserItemList items;
    QList<QString> keys;

private:
    QList<CallTarget> targets(const XmlNode &script, Direction direction);
    CallTarget missingTarget(const XmlNode &script, const XmlNode &reference) const;
    int addScriptNode(const XmlNode &script);
    int addMissingNode(const CallTarget &target);
    BrowserItemPtr itemFor(const XmlNode &script, Direction direction);
    const QString &fileNameOf(const XmlNode &node);

    QueryController &m_controller;
    QString m_originFileName;
    QSet<XmlNode> m_visited;
    QHash<const void *, QString> m_fileNames;
};

const QString &CallTreeBuilder::fileNameOf(const XmlNode &node)
{
    const void *document = node.documentIdentity();
    auto found = m_fileNames.find(document);
    if (found == m_fileNames.end())
        found = m_fileNames.insert(document, usageFileName(node));
    return *found;
}

CallTarget CallTreeBuilder::missingTarget(const XmlNode &script, const XmlNode &reference) const
{
    CallTarget target;
    target.missingName = attributeValue(reference, "name");
    const QString referenceName = xpathFirstStringValue(reference, "./../FileReference/@name");
    target.missingFile = referenceName.isEmpty() ? usageFileName(script) : referenceName;
    // Three slashes never make a script's key, which has exactly one.
    target.missingKey = QStringLiteral("missing/") + keyComponent(target.missingFile) + QLatin1Char('/')
        + keyComponent(attributeValue(reference, "id")) + QLatin1Char('/') + keyComponent(target.missingName);
    return target;
}

// Downward: the scripts the enabled steps call, in step order. Upward: the
// scripts whose enabled calling steps call this one, from the pre-cache.
QList<CallTarget> CallTreeBuilder::targets(const XmlNode &script, Direction direction)
{
    QList<CallTarget> found;
    if (direction == Direction::Upward) {
        for (const XmlNode &caller : m_controller.usage().callingScriptNodes(script))
            found.append({ caller, {}, {}, {} });
        return found;
    }
    for (const XmlNode &reference : calledScriptReferences(script)) {
        const XmlNode definition = m_controller.references().dereferenceReferenceNode(reference);
        if (definition != reference && isScriptDefinition(definition))
            found.append({ definition, {}, {}, {} });
        else
            found.append(missingTarget(script, reference));
    }
    return found;
}

int CallTreeBuilder::addScriptNode(const XmlNode &script)
{
    ScriptCallGraphNode node;
    node.name = attributeValue(script, "name");
    node.fileName = fileNameOf(script);
    node.fmpid = scriptKey(node.fileName, attributeValue(script, "id"));
    node.url = kScriptReferenceURL + node.fmpid;
    node.fullAccess = attributeValue(script, "runFullAccess") == QLatin1String("True");
    node.remote = node.fileName != m_originFileName;
    keys.append(node.fmpid);
    graph.nodes.push_back(std::move(node));
    return int(graph.nodes.size() - 1);
}

int CallTreeBuilder::addMissingNode(const CallTarget &target)
{
    ScriptCallGraphNode node;
    node.name = target.missingName;
    node.fmpid = target.missingKey;
    node.fileName = target.missingFile;
    node.remote = node.fileName != m_originFileName;
    node.missing = true;
    keys.append(node.fmpid);
    graph.nodes.push_back(std::move(node));
    return int(graph.nodes.size() - 1);
}

// The item the window lists for a script met for the first time: the
// "Calls Scripts" item downward, the "Called by Scripts" item upward.
BrowserItemPtr CallTreeBuilder::itemFor(const XmlNode &script, Direction direction)
{
    if (direction == Direction::Downward)
        return m_controller.browserItemForReferenceNode(script);
    return m_controller.usage().callingScriptItem(script);
}

// Depth first, pre-order, with an explicit stack. A script is expanded the
// first time the walk meets it in this tree; every later meeting is a leaf
// marked as a repeat, and as recursive when the script is on its own calling
// path. So every walk ends, however the scripts call each other.
int CallTreeBuilder::buildTree(const XmlNode &origin, Direction direction)
{
    struct Frame {
        int node;
        XmlNode script;
        QList<CallTarget> targets;
        qsizetype next = 0;
        QSet<XmlNode> handledScripts;
        QSet<QString> handledMissing;
    };
    QSet<XmlNode> onPath;
    std::vector<Frame> stack;
    const auto open = [&](int node, const XmlNode &script) {
        m_visited.insert(script);
        onPath.insert(script);
        stack.push_back({ node, script, targets(script, direction), 0, {}, {} });
    };

    const int root = addScriptNode(origin);
    open(root, origin);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next == frame.targets.size()) {
            onPath.remove(frame.script);
            stack.pop_back();
            continue;
        }
        const int parent = frame.node;
        const CallTarget target = frame.targets.at(frame.next++);
        if (target.script.isNull()) {
            if (frame.handledMissing.contains(target.missingKey))
                continue;
            frame.handledMissing.insert(target.missingKey);
            const int child = addMissingNode(target);
            graph.nodes[std::size_t(parent)].children.append(child);
            continue;
        }
        if (frame.handledScripts.contains(target.script))
            continue;
        frame.handledScripts.insert(target.script);
        const bool expand = !m_visited.contains(target.script);
        if (expand) {
            if (BrowserItemPtr item = itemFor(target.script, direction))
                items.append(std::move(item));
        }
        const int child = addScriptNode(target.script);
        graph.nodes[std::size_t(parent)].children.append(child);
        if (expand) {
            open(child, target.script);
        } else {
            graph.nodes[std::size_t(child)].repeat = true;
            graph.nodes[std::size_t(child)].recursive = onPath.contains(target.script);
        }
    }
    return root;
}

} // namespace

QString Usage::scriptReferenceKeyForNode(const XmlNode &script)
{
    return scriptKey(usageFileName(script), attributeValue(script, "id"));
}

std::pair<BrowserItemList, QString> Usage::buildScriptCallNodeTree(const XmlNode &script)
{
    if (script.isNull())
        return {};
    preCacheScriptCallChainReferences();

    CallTreeBuilder builder(m_controller, script);
    if (BrowserItemPtr origin = m_controller.makeReferenceBrowserItem(script))
        builder.items.append(std::move(origin));
    builder.graph.downwardRoot = builder.buildTree(script, Direction::Downward);
    builder.forgetVisited();
    builder.graph.upwardRoot = builder.buildTree(script, Direction::Upward);

    // Both roots stand for the origin, which counts once.
    const QString originKey = scriptReferenceKeyForNode(script);
    builder.keys.removeOne(originKey);
    for (const QString &key : std::as_const(builder.keys))
        ++builder.graph.appearances[key];
    builder.graph.title = attributeValue(script, "name");

    // Case-sensitive; scripts of equal names keep the order the walk met them.
    sortByCodePointName(builder.items, false);
    return { builder.items, scriptCallGraphJSON(builder.graph) };
}

} // namespace vantrel
