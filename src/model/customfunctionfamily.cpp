/*
 * Finds the custom functions linked to one function through calls, in either direction. CallIndex
 * reads every CustomFunction at the absolute catalog path once, into functions by folded name and
 * callers per called name. extendFamily then walks depth first with an explicit stack of Frames:
 * each frame works through its own call chunks first and its callers after. A set of visited keys,
 * seeded from the given family, keeps each name from being added twice and ends cycles.
 * customFunctionFamily and customFunctionFamilyNodes differ only in whether the found nodes are
 * also listed in the order they were found.
 */
#include "customfunctionfamily.h"

#include "model/xpathhelpers.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <vector>

namespace vantrel {

namespace {

// The file's functions by compared name (the first of a name wins, as a call
// resolves), and the functions calling each name, each caller once, in
// document order.
struct CallIndex {
    QHash<QString, XmlNode> functions;
    QHash<QString, XmlNodeList> callers;

    explicit CallIndex(const XmlNode &context)
    {
        for (const XmlNode &function : xpathNodes(context, "/FMPReport/File/CustomFunctionCatalog/CustomFunction")) {
            const QString key = functionNameKey(attributeValue(function, "name"));
            if (!functions.contains(key))
                functions.insert(key, function);
            // called keeps a function from being listed twice as a caller of one name when it
            // calls that name from several chunks.
            QSet<QString> called;
            for (const XmlNode &chunk : xpathNodes(function, "./DisplayCalculation/Chunk[@type='CustomFunctionRef']")) {
                const QString calledKey = functionNameKey(chunk.stringValue());
                // A chunk whose text is blank or only spaces folds to an empty key and names no
                // function.
                if (!calledKey.isEmpty() && !called.contains(calledKey)) {
                    called.insert(calledKey);
                    callers[calledKey].append(function);
                }
            }
        }
    }
};

struct Frame {
    XmlNode function;
    XmlNodeList callChunks;
    qsizetype nextCallChunk = 0;
    XmlNodeList callers;
    qsizetype nextCaller = 0;
};

Frame frameFor(const XmlNode &function, const CallIndex &index)
{
    Frame frame;
    frame.function = function;
    frame.callChunks = xpathNodes(function, "./DisplayCalculation/Chunk[@type='CustomFunctionRef']");
    // Callers are looked up by this function's folded name, so a function shadowed by an earlier
    // one with the same key still gets that key's callers.
    frame.callers = index.callers.value(functionNameKey(attributeValue(function, "name")));
    return frame;
}

// Depth first with an explicit stack, in the order of the recursive
// definition (a callee is explored fully before the next chunk is read), so
// a long chain of calls cannot exhaust a worker thread's stack.
void extendFamily(const XmlNode &function, CustomFunctionMap &family, XmlNodeList *found)
{
    // The index is built on every call: one pass over the whole catalog plus every function's call
    // chunks.
    const CallIndex index(function);
    QSet<QString> visited;
    // Names already in the family count as visited, so they are neither added nor explored again.
    for (auto it = family.cbegin(); it != family.cend(); ++it)
        visited.insert(functionNameKey(it.key()));
    auto add = [&](const XmlNode &node) {
        const QString name = attributeValue(node, "name");
        visited.insert(functionNameKey(name));
        family.insert(name, node);
        if (found)
            found->append(node);
    };
    std::vector<Frame> stack;
    stack.push_back(frameFor(function, index));
    while (!stack.empty()) {
        // top refers into the vector; each branch continues right after push_back, so the
        // reference is never used once the vector may have grown.
        Frame &top = stack.back();
        if (top.nextCallChunk < top.callChunks.size()) {
            const QString calledKey = functionNameKey(top.callChunks.at(top.nextCallChunk++).stringValue());
            // A visited callee is skipped, which ends cycles such as a function that calls itself.
            if (visited.contains(calledKey))
                continue;
            const XmlNode callee = index.functions.value(calledKey);
            // A call to a name with no function in the catalog gives a null node and is passed
            // over.
            if (!callee)
                continue;
            // add marks the callee visited before its frame is pushed, so a later chunk or caller
            // naming it is skipped.
            add(callee);
            stack.push_back(frameFor(callee, index));
            continue;
        }
        if (top.nextCaller < top.callers.size()) {
            const XmlNode caller = top.callers.at(top.nextCaller++);
            if (visited.contains(functionNameKey(attributeValue(caller, "name"))))
                continue;
            add(caller);
            stack.push_back(frameFor(caller, index));
            continue;
        }
        stack.pop_back();
    }
}

} // namespace

// For example, " MyFunc " and "myfunc" both give the key "myfunc".
QString functionNameKey(const QString &name) { return name.trimmed().toCaseFolded(); }

CustomFunctionMap customFunctionFamily(const XmlNode &function, CustomFunctionMap family)
{
    // A null function gives back the family it was given, unchanged.
    if (function)
        extendFamily(function, family, nullptr);
    return family;
}

XmlNodeList customFunctionFamilyNodes(const XmlNode &function)
{
    if (!function)
        return {};
    // Seeding the family with the function stops it from being added again when a callee calls
    // back into it, and found starts with it so it comes first.
    CustomFunctionMap family{{xpathFirstStringValue(function, "./@name"), function}};
    XmlNodeList found{function};
    extendFamily(function, family, &found);
    return found;
}

} // namespace vantrel
