#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"
#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <mutex>
#include <utility>

namespace vantrel {

class DetailDataGenerator;
class QueryController;

// One enabled script-calling step of the loaded files. The texts are the
// DDR's own; the file and script handles let callers be found by identity
// rather than by names, which two files of one solution may share.
struct ScriptCallChainPreCacheItem {
    QString sourceFileName;
    QString sourceScriptID;
    QString sourceScriptName;
    QString sourceScriptFullAccess;
    qint64 sourceScriptLine = 0;
    QString sourceScriptParameter;
    // Empty when the step names a file reference that matches no file of
    // the summary.
    QString destinationFileName;
    QString destinationScriptID;
    QString destinationScriptName;
    // The calling script's element (null when the step stands outside one).
    XmlNode sourceScript;
    // The summary record of the called script's file, or null.
    const XMLFileData *destinationFile = nullptr;
};

// What the loaded files use and who calls whom: the function, global
// variable and script-step usage lists, the script-call pre-cache, and the
// call trees and graph built on it. Owned by a QueryController, which it
// refers back to without owning; its caches live exactly as long as that
// controller.
class Usage
{
public:
    // Made by the controller with the view of its files and its detail
    // generator, which live as long as the controller.
    Usage(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail);
    Usage(const Usage &) = delete;
    Usage &operator=(const Usage &) = delete;

    // ---- usage lists --------------------------------------------------------
    // The "$$" variables of the files (globalvariables.cpp) and the standard
    // and plug-in script steps they use (scriptstepusage.cpp): one file node
    // gives the single-file kinds, any other number the all-files kinds.
    BrowserItemList buildBrowserItemListForGlobalVariables(const XmlNodeList &nodes);
    // Standard and plug-in functions with their uses, standard first
    // (functionusage.cpp); neither list is ever empty. With `pluginsOnly`
    // the standard list is left empty (its placeholder only), which spares
    // the uses of every calculation that calls no plug-in.
    std::pair<BrowserItemList, BrowserItemList> buildBrowserItemListForFunctions(
        const XmlNodeList &nodes, bool pluginsOnly = false);
    BrowserItemList buildBrowserItemListForStandardScriptSteps(const XmlNodeList &nodes);
    BrowserItemList buildBrowserItemListForPluginScriptSteps(const XmlNodeList &nodes);

    // ---- script calls (scriptcallprecache.cpp) ----------------------------
    // Fills the pre-cache and its callers index, once per import (an empty
    // result counts as built). Safe to call from any thread.
    void preCacheScriptCallChainReferences();
    // The pre-cache, in summary file order then step order; empty until
    // built.
    const QList<ScriptCallChainPreCacheItem> &scriptReferencesPreCache() const { return m_scriptReferencesPreCache; }
    // The scripts whose enabled script-calling steps call `script`, in
    // pre-cache order, each once. Builds the pre-cache when needed.
    XmlNodeList callingScriptNodes(const XmlNode &script);
    // The "Called by Scripts" items of a script: one `script` item per caller
    // with its detail data and AGGREGATE_FileName; empty when none.
    BrowserItemList calledByScriptsItems(const XmlNode &script);
    // One of those items, for the calling script `caller`.
    BrowserItemPtr callingScriptItem(const XmlNode &caller);

    // ---- script call tree (scriptcalltree.cpp) -----------------------------
    // The scripts met in the downward and upward call trees of `script`
    // (sorted by name), and the JSON document of the call chain graph page.
    // A null node gives nothing.
    std::pair<BrowserItemList, QString> buildScriptCallNodeTree(const XmlNode &script);
    // The key by which the graph's links name a script: its file's name and
    // its id, each percent-encoded, joined by "/". Distinct scripts never
    // share a key, and a link's path keeps it as it is.
    static QString scriptReferenceKeyForNode(const XmlNode &script);

private:
    QueryController &m_controller;
    const LoadedFiles &m_files;
    const DetailDataGenerator &m_detail;

    QList<ScriptCallChainPreCacheItem> m_scriptReferencesPreCache;
    // Positions in the pre-cache by the called script's file record and id.
    QHash<std::pair<const XMLFileData *, QString>, QList<qsizetype>> m_scriptCallersIndex;
    std::once_flag m_scriptReferencesPreCacheOnce;
};

} // namespace vantrel
