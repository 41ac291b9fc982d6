/*
 * Writes a ScriptCallGraph as one JSON text, appended piece by piece into a single reserved
 * QString. scriptCallGraphJSON reserves room, writes the title, then the downward and upward trees
 * through appendTree. appendTree hands a non-negative root to appendChildrenArray, which walks the
 * node list depth first with its own stack. appendNodeOpening leaves each node's object and its
 * children array open, and the walk closes both when that node's frame is popped.
 */
#include "query/usage/scriptcallgraph.h"

#include "model/htmlescape.h"

namespace vantrel {

namespace {

void appendJSONString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20) {
                out += QLatin1String("\\u00");
                out += QLatin1Char("0123456789abcdef"[c.unicode() >> 4]);
                out += QLatin1Char("0123456789abcdef"[c.unicode() & 0xf]);
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
}

// Appended piece by piece: "+=" of a built expression reallocates a long
// text once it is half full, whatever its capacity.
void appendKey(QString &out, const char *key)
{
    out += QLatin1Char('"');
    out += QLatin1String(key);
    out += QLatin1String("\":");
}

// Ends with a comma, so another member must always follow; in appendNodeOpening that is
// "appearances".
void appendMember(QString &out, const char *key, const QString &text)
{
    appendKey(out, key);
    appendJSONString(out, text);
    out += QLatin1Char(',');
}

void appendMember(QString &out, const char *key, bool value)
{
    appendKey(out, key);
    out += value ? QLatin1String("true,") : QLatin1String("false,");
}

// Everything of a node before its children array, and that array's "[".
void appendNodeOpening(QString &out, const ScriptCallGraphNode &node, int appearances)
{
    // The object is left open after "children":[. Unlike the other texts, url is written without
    // escapeForJSONString.
    out += QLatin1Char('{');
    appendMember(out, "name", escapeForJSONString(node.name));
    appendMember(out, "fmpid", escapeForJSONString(node.fmpid));
    appendMember(out, "filename", escapeForJSONString(node.fileName));
    appendMember(out, "url", node.url);
    appendMember(out, "fullaccess", node.fullAccess);
    appendMember(out, "remote", node.remote);
    appendMember(out, "recursive", node.recursive);
    appendMember(out, "repeat", node.repeat);
    appendMember(out, "missing", node.missing);
    appendKey(out, "appearances");
    out += QString::number(appearances);
    out += QLatin1String(",\"children\":[");
}

// The children of `root` as one JSON array, depth first with an explicit
// stack: a chain thousands of scripts deep is no deeper for the writer.
void appendChildrenArray(QString &out, const ScriptCallGraph &graph, int root)
{
    struct Frame {
        int node;
        qsizetype next = 0;
    };
    // The root's own object is never written, only the array of its children.
    out += QLatin1Char('[');
    std::vector<Frame> stack { { root } };
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const ScriptCallGraphNode &parent = graph.nodes[std::size_t(frame.node)];
        // An exhausted frame closes its children array; every frame but the root's also closes its
        // node's object. Trace for a root with two childless children: "[" then "{…[" "]}" ","
        // "{…[" "]}" "]".
        if (frame.next == parent.children.size()) {
            stack.pop_back();
            out += stack.empty() ? QLatin1String("]") : QLatin1String("]}");
            continue;
        }
        if (frame.next > 0)
            out += QLatin1Char(',');
        // frame.next is advanced before push_back, because push_back may reallocate the stack and
        // leave `frame` dangling.
        const int child = parent.children.at(frame.next++);
        const ScriptCallGraphNode &node = graph.nodes[std::size_t(child)];
        // A key missing from appearances gives 0.
        appendNodeOpening(out, node, graph.appearances.value(node.fmpid));
        stack.push_back({ child });
    }
}

void appendTree(QString &out, const char *direction, const ScriptCallGraph &graph, int root)
{
    out += QLatin1String("{\"direction\":\"");
    out += QLatin1String(direction);
    out += QLatin1String("\",\"name\":\"origin\",\"children\":");
    // A negative root, meaning no tree, writes an empty children array.
    if (root < 0)
        out += QLatin1String("[]");
    else
        appendChildrenArray(out, graph, root);
    out += QLatin1Char('}');
}

} // namespace

QString scriptCallGraphJSON(const ScriptCallGraph &graph)
{
    // Room for every node at once: growing a text of megabytes step by step
    // costs more than writing it.
    qsizetype estimate = 256;
    // Each node adds 224 plus twice its name, fmpid and file name plus its url. For a name of 10,
    // an fmpid of 3, a file name of 7 and a url of 40 characters, that is 224 + 40 + 40 = 304.
    for (const ScriptCallGraphNode &node : graph.nodes)
        estimate += 224 + 2 * (node.name.size() + node.fmpid.size() + node.fileName.size()) + node.url.size();
    QString out;
    out.reserve(estimate);
    out += QLatin1String("{\"title\":");
    appendJSONString(out, escapeForJSONString(graph.title));
    out += QLatin1String(",\"downward\":");
    appendTree(out, "downward", graph, graph.downwardRoot);
    out += QLatin1String(",\"upward\":");
    appendTree(out, "upward", graph, graph.upwardRoot);
    out += QLatin1Char('}');
    return out;
}

} // namespace vantrel
