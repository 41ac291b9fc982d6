#include "customfunctionfamily.h"

#include "model/xpathhelpers.h"

#include <optional>
#include <vector>

namespace vantrel {

namespace {

struct Frame {
    XmlNode function;
    QString name;
    XmlNodeList callChunks;
    qsizetype nextCallChunk = 0;
    std::optional<XmlNodeList> callers;
    qsizetype nextCaller = 0;
};

Frame frameFor(const XmlNode &function)
{
    Frame frame;
    frame.function = function;
    frame.name = attributeValue(function, "name");
    frame.callChunks = xpathNodes(function, "./DisplayCalculation/Chunk[@type='CustomFunctionRef']");
    return frame;
}

XmlNode functionNamed(const XmlNode &context, const QString &name)
{
    return xpathFirstNode(context, QStringLiteral("/FMPReport/File/CustomFunctionCatalog/CustomFunction[@name=")
                                       + xpathLiteral(name) + QLatin1Char(']'));
}

XmlNodeList functionsCalling(const XmlNode &function, const QString &name)
{
    // "/../.." yields each calling function once, however many chunks match.
    return xpathNodes(function, QStringLiteral("/FMPReport/File/CustomFunctionCatalog/CustomFunction/"
                                               "DisplayCalculation/Chunk[@type='CustomFunctionRef' and text()=")
                                    + xpathLiteral(name) + QStringLiteral("]/../.."));
}

// Depth first with an explicit stack, in the order of the recursive
// definition (a callee is explored fully before the next chunk is read), so
// a long chain of calls cannot exhaust a worker thread's stack.
void extendFamily(const XmlNode &function, CustomFunctionMap &family, XmlNodeList *found)
{
    auto add = [&](const QString &key, const XmlNode &node) {
        family.insert(key, node);
        if (found)
            found->append(node);
    };
    std::vector<Frame> stack;
    stack.push_back(frameFor(function));
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.nextCallChunk < top.callChunks.size()) {
            const XmlNode chunk = top.callChunks.at(top.nextCallChunk++);
            const QString calledName = xpathFirstStringValue(chunk, "./text()");
            if (family.contains(calledName))
                continue;
            const XmlNode callee = functionNamed(chunk, calledName);
            if (!callee)
                continue;
            add(calledName, callee);
            stack.push_back(frameFor(callee));
            continue;
        }
        if (!top.callers)
            top.callers = functionsCalling(top.function, top.name);
        if (top.nextCaller < top.callers->size()) {
            const XmlNode caller = top.callers->at(top.nextCaller++);
            const QString key = attributeValue(caller, "name");
            if (family.contains(key))
                continue;
            add(key, caller);
            stack.push_back(frameFor(caller));
            continue;
        }
        stack.pop_back();
    }
}

} // namespace

CustomFunctionMap customFunctionFamily(const XmlNode &function, CustomFunctionMap family)
{
    if (function)
        extendFamily(function, family, nullptr);
    return family;
}

XmlNodeList customFunctionFamilyNodes(const XmlNode &function)
{
    if (!function)
        return {};
    CustomFunctionMap family{{xpathFirstStringValue(function, "./@name"), function}};
    XmlNodeList found{function};
    extendFamily(function, family, &found);
    return found;
}

} // namespace vantrel
