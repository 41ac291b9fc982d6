#include "probe.h"

#include "headlessimport.h"

#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vantrel::probe {

namespace {

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The script whose chain of calls runs deepest: the longest path of calls
// from it, each script counted once per path (a call back into the path
// ends it). Found over the pre-cache, without building any tree.
XmlNode deepestCallingScript(QueryController &controller, int &depth)
{
    controller.usage().preCacheScriptCallChainReferences();
    QHash<XmlNode, int> indexOf;
    std::vector<XmlNode> scripts;
    const auto indexFor = [&](const XmlNode &script) {
        auto found = indexOf.find(script);
        if (found == indexOf.end()) {
            found = indexOf.insert(script, int(scripts.size()));
            scripts.push_back(script);
        }
        return *found;
    };
    // Callees of each caller, through the callers index of every callee.
    std::vector<QList<int>> callees;
    // Files in summary order, so that of two equally deep chains the same
    // one is chosen in every run.
    XMLFileDataList files = controller.xmlFileDataArray();
    std::stable_sort(files.begin(), files.end(),
        [](const XMLFileDataPtr &a, const XMLFileDataPtr &b) { return a->summaryOrdinal < b->summaryOrdinal; });
    for (const XMLFileDataPtr &file : std::as_const(files)) {
        if (!file->xmlDocument)
            continue;
        // The catalog's scripts only: a calling step's own Script element
        // names the script it calls and would take on all of its callers.
        for (const XmlNode &script :
            catalogDescendants(file->xmlDocument->node(), "ScriptCatalog", { "Script" }, true)) {
            const int callee = indexFor(script);
            for (const XmlNode &caller : controller.usage().callingScriptNodes(script)) {
                const int from = indexFor(caller);
                if (callees.size() < scripts.size())
                    callees.resize(scripts.size());
                callees[std::size_t(from)].append(callee);
            }
        }
    }
    callees.resize(scripts.size());

    std::vector<int> height(scripts.size(), -1); // -1 unknown, -2 on the path
    int best = -1;
    depth = 0;
    for (std::size_t start = 0; start < scripts.size(); ++start) {
        if (height[start] >= 0)
            continue;
        struct Frame {
            int node;
            qsizetype next = 0;
            int deepest = 0;
        };
        std::vector<Frame> stack { { int(start) } };
        height[start] = -2;
        while (!stack.empty()) {
            Frame &frame = stack.back();
            const QList<int> &next = callees[std::size_t(frame.node)];
            if (frame.next == next.size()) {
                const int done = frame.node;
                const int value = frame.deepest + 1;
                height[std::size_t(done)] = value;
                stack.pop_back();
                if (!stack.empty())
                    stack.back().deepest = std::max(stack.back().deepest, value);
                continue;
            }
            const int child = next.at(frame.next++);
            if (height[std::size_t(child)] == -2)
                continue;
            if (height[std::size_t(child)] >= 0) {
                frame.deepest = std::max(frame.deepest, height[std::size_t(child)]);
                continue;
            }
            height[std::size_t(child)] = -2;
            stack.push_back({ child });
        }
        if (height[start] > depth) {
            depth = height[start];
            best = int(start);
        }
    }
    return best < 0 ? XmlNode() : scripts[std::size_t(best)];
}

int countNodes(const QString &json) { return int(json.count(QLatin1String("\"fmpid\":"))); }

// callchain SUMMARY SCRIPT_PATH: the JSON document of the call chain graph of
// the script at SCRIPT_PATH (item names from the root joined by "/"), as the
// window hands it to the graph page.
// callchain SUMMARY --deepest: times the graph of the script with the deepest
// chain of calls, once with the pre-cache still to build and once after; a
// solution in which no script calls another says so instead.
int callChainCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: callchain SUMMARY SCRIPT_PATH|--deepest"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    const double loadMs = msSince(timer);
    QueryController &controller = *ddr->state->myQueryController;

    if (args.at(1) == QLatin1String("--deepest")) {
        timer.restart();
        // The first request builds the pre-cache; time it on its own first.
        controller.usage().preCacheScriptCallChainReferences();
        const double preCacheMs = msSince(timer);
        timer.restart();
        int depth = 0;
        const XmlNode script = deepestCallingScript(controller, depth);
        const double deepestMs = msSince(timer);
        // A solution without scripts, or whose scripts call none (each chain
        // is the script alone), is no failure: there is no chain to draw,
        // and that is said.
        if (script.isNull() || depth <= 1) {
            printJson(QJsonObject { { QStringLiteral("script"), QJsonValue::Null },
                { QStringLiteral("note"), QStringLiteral("No script calls another script.") },
                { QStringLiteral("chainDepth"), 0 }, { QStringLiteral("loadMs"), loadMs },
                { QStringLiteral("preCacheMs"), preCacheMs }, { QStringLiteral("deepestMs"), deepestMs } });
            return 0;
        }
        timer.restart();
        const auto [items, json] = controller.usage().buildScriptCallNodeTree(script);
        const double graphMs = msSince(timer);
        timer.restart();
        const auto again = controller.usage().buildScriptCallNodeTree(script);
        const double againMs = msSince(timer);
        printJson(QJsonObject { { QStringLiteral("script"), attributeValue(script, "name") },
            { QStringLiteral("file"), xpathFirstStringValue(script, "/FMPReport/File/@name") },
            { QStringLiteral("chainDepth"), depth }, { QStringLiteral("graphNodes"), countNodes(json) },
            { QStringLiteral("items"), int(items.size()) }, { QStringLiteral("loadMs"), loadMs },
            { QStringLiteral("preCacheMs"), preCacheMs }, { QStringLiteral("deepestMs"), deepestMs },
            { QStringLiteral("graphMs"), graphMs }, { QStringLiteral("graphAgainMs"), againMs },
            { QStringLiteral("sameJSON"), again.second == json } });
        return 0;
    }

    const PathLookup lookup = itemAtPath(ddr->state->browserContent, args.at(1));
    if (!lookup.found || !lookup.item)
        return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + args.at(1));
    if (lookup.item->xmlNode.isNull() || !lookup.item->xmlNode.hasName("Script"))
        return fail(QStringLiteral("not a script: ") + args.at(1));
    const QByteArray json = controller.usage().buildScriptCallNodeTree(lookup.item->xmlNode).second.toUtf8() + '\n';
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}

const CommandRegistration registration("callchain", "SUMMARY SCRIPT_PATH|--deepest", callChainCommand);

} // namespace

} // namespace vantrel::probe
