/*
 * Finds who calls a script. Once per Usage, it collects every enabled script-calling step of all
 * loaded files into one list and indexes them by called file and called script id.
 * preCacheScriptCallChainReferences does this under std::call_once: files in summary order, steps
 * filled in parallel into reserved slots, then the index, then each file's script definitions
 * gathered in parallel. callingScriptNodes triggers that build, then reads the index.
 * calledByScriptsItems turns each caller into a script browser item through callingScriptItem.
 */
#include "query/usage/usage.h"

#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "detail/scriptcallingsteps.h"
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/usage/usagelists.h"

#include <algorithm>

namespace vantrel {

namespace {

// The enabled script-calling steps of a report, as
// "/FMPReport/File/ScriptCatalog//Step[@enable='True' and (@id='1' or ...)]"
// gives them, found by one walk of the catalog.
XmlNodeList enabledScriptCallingSteps(const XmlDocument &document)
{
    XmlNodeList steps;
    for (const XmlNode &step : catalogDescendants(document.node(), "ScriptCatalog", { "Step" }, false)) {
        // The enable attribute must be exactly "True"; the id must pass isScriptCallingStepID.
        if (attributeValue(step, "enable") == QLatin1String("True")
            && isScriptCallingStepID(attributeValue(step, "id")))
            steps.append(step);
    }
    return steps;
}

// Steps handed to each task when a report's calls are read on several cores.
constexpr std::size_t kStepsPerTask = 1024;

// The summary's records in summary order: the order in which the loads
// finished is no order at all.
XMLFileDataList filesInSummaryOrder(const XMLFileDataList &files)
{
    XMLFileDataList ordered = files;
    // The sort is stable, so records with equal ordinals keep their incoming order.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const XMLFileDataPtr &a, const XMLFileDataPtr &b) { return a->summaryOrdinal < b->summaryOrdinal; });
    return ordered;
}

// The link of every external data source of one report by its id; the first
// in document order wins, as a look-up by XPath would find it.
QHash<QString, QString> fileReferenceLinksById(const XmlDocument &document)
{
    QHash<QString, QString> links;
    for (const XmlNode &reference :
        xpathNodes(document.node(), "/FMPReport/File/ExternalDataSourcesCatalog/FileReference")) {
        const QString id = attributeValue(reference, "id");
        // A repeated id keeps its first link.
        if (!links.contains(id))
            links.insert(id, attributeValue(reference, "link"));
    }
    return links;
}

// The first record of the summary whose link is ".//" + `link`, loaded or not.
XMLFileDataPtr fileForLink(const XMLFileDataList &files, const QString &link)
{
    // A link "Sales" matches only a record whose fileLink is ".//Sales".
    const QString fileLink = QStringLiteral(".//") + link;
    for (const XMLFileDataPtr &file : files) {
        if (file->fileLink == fileLink)
            return file;
    }
    return {};
}

ScriptCallChainPreCacheItem preCacheItemForStep(const XmlNode &step, const XMLFileDataPtr &file,
    const XMLFileDataList &files, const QHash<QString, QString> &linksById)
{
    ScriptCallChainPreCacheItem item;
    item.sourceFileName = file->fileName;
    const XmlNode stepList = step.parent();
    // The script is the step's grandparent. When it is missing or not an element, the source
    // script fields keep their defaults, and callingScriptNodes later skips a null sourceScript.
    const XmlNode script = stepList.isNull() ? XmlNode() : stepList.parent();
    if (!script.isNull() && script.isElement()) {
        item.sourceScript = script;
        item.sourceScriptID = attributeValue(script, "id");
        item.sourceScriptName = attributeValue(script, "name");
        item.sourceScriptFullAccess = attributeValue(script, "runFullAccess");
    }
    item.sourceScriptLine = nodeOrdinal(step);
    item.sourceScriptParameter = xpathFirstStringValue(step, "./Calculation");
    item.destinationScriptID = xpathFirstStringValue(step, "./Script/@id");
    item.destinationScriptName = xpathFirstStringValue(step, "./Script/@name");

    const QString referenceID = xpathFirstStringValue(step, "./FileReference/@id");
    // With no FileReference, the call stays in the step's own file. Otherwise the id goes through
    // this report's link table to a summary record. With no match, both destination fields keep
    // their defaults.
    if (referenceID.isEmpty()) {
        item.destinationFileName = file->fileName;
        // This raw pointer is the file part of the index key, matched later against file.get() in
        // callingScriptNodes.
        item.destinationFile = file.get();
    } else if (const XMLFileDataPtr target = fileForLink(files, linksById.value(referenceID))) {
        item.destinationFileName = target->fileName;
        item.destinationFile = target.get();
    }
    return item;
}

} // namespace

void Usage::preCacheScriptCallChainReferences()
{
    // Concurrent first callers wait until the one running build finishes, so the members are
    // complete before any lookup.
    std::call_once(m_scriptReferencesPreCacheOnce, [this] {
        qCInfo(lcQuery) << "Pre-Cache Script Call Chain References";
        const XMLFileDataList files = filesInSummaryOrder(m_files.xmlFileDataArray());
        QList<ScriptCallChainPreCacheItem> items;
        for (const XMLFileDataPtr &file : files) {
            if (!file->xmlDocument || file->xmlDocument->isNull())
                continue;
            const XmlNodeList steps = enabledScriptCallingSteps(*file->xmlDocument);
            if (steps.isEmpty())
                continue;
            const QHash<QString, QString> linksById = fileReferenceLinksById(*file->xmlDocument);
            // The list grows before the parallel write. Each task fills only its own slots,
            // without locks, and positions follow summary order, then step order. slots is
            // recomputed per file because a later resize may move the data.
            const qsizetype first = items.size();
            items.resize(first + steps.size());
            ScriptCallChainPreCacheItem *slots = items.data() + first;
            Dispatch::concurrentForRanges(
                std::size_t(steps.size()), kStepsPerTask, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i)
                        slots[i] = preCacheItemForStep(steps.at(qsizetype(i)), file, files, linksById);
                });
        }
        QHash<std::pair<const XMLFileData *, QString>, QList<qsizetype>> index;
        // Positions are appended in ascending order, so each key's list keeps step order.
        for (qsizetype i = 0; i < items.size(); ++i) {
            const ScriptCallChainPreCacheItem &item = items.at(i);
            // Items without a destination file are not indexed, so they never name a caller.
            if (item.destinationFile)
                index[{ item.destinationFile, item.destinationScriptID }].append(i);
        }
        m_scriptReferencesPreCache = std::move(items);
        m_scriptCallersIndex = std::move(index);
        // Every call of a tree is resolved in the called file's definitions:
        // gather them now, one file per task, rather than one by one as a
        // tree first reaches each file.
        Dispatch::concurrentForEach(std::size_t(files.size()), [&](std::size_t i) {
            const XMLFileDataPtr &file = files.at(qsizetype(i));
            if (file->xmlDocument && !file->xmlDocument->isNull())
                m_controller.references().scriptDefinitionIndexForNode(file->xmlDocument->node());
        });
        qCInfo(lcQuery) << "Pre-Cache Script Call Chain References -- DONE";
    });
}

XmlNodeList Usage::callingScriptNodes(const XmlNode &script)
{
    if (script.isNull())
        return {};
    preCacheScriptCallChainReferences();
    const XMLFileDataPtr file = m_files.fileDataForNode(script);
    if (!file)
        return {};
    // The key is built as in the index: the record pointer plus the script's id attribute.
    const auto found = m_scriptCallersIndex.constFind({ file.get(), attributeValue(script, "id") });
    if (found == m_scriptCallersIndex.constEnd())
        return {};
    XmlNodeList callers;
    for (const qsizetype position : *found) {
        // Positions index m_scriptReferencesPreCache, the same list the index was built from.
        const XmlNode &caller = m_scriptReferencesPreCache.at(position).sourceScript;
        if (!caller.isNull())
            callers.append(caller);
    }
    // A script with several calling steps adds its node once per step before uniqueNodes.
    return m_controller.uniqueNodes(callers);
}

BrowserItemPtr Usage::callingScriptItem(const XmlNode &caller)
{
    // value(0) gives a null item when nothing is built for the node.
    BrowserItemPtr item = m_controller.browserItemsForNodes({ caller }, XMLQueryType::script).value(0);
    // Detail data and the file name are added only to an item that has a node.
    if (item && !item->xmlNode.isNull()) {
        item->setDetailData(m_detail.detailDataForBrowserItem(*item));
        addAggregateFileName(*item, usageFileName(caller));
    }
    return item;
}

BrowserItemList Usage::calledByScriptsItems(const XmlNode &script)
{
    BrowserItemList items;
    for (const XmlNode &caller : callingScriptNodes(script)) {
        // Null items are dropped, so the list may be shorter than the callers.
        if (BrowserItemPtr item = callingScriptItem(caller))
            items.append(std::move(item));
    }
    return items;
}

} // namespace vantrel
