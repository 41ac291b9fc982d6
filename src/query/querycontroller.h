#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"
#include "model/xmlfiledata.h"
#include "model/xmlquerytype.h"
#include "query/calculations/calculations.h"
#include "query/references/references.h"
#include "query/usage/usage.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace vantrel {

class DetailDataGenerator;
class SidebarGenerator;
class ReportCardAggregator;

// The query engine of one loaded DDR. A window owns one and replaces it on
// every import, carrying over only the table columns: what it caches lives one
// import; what the model remembers of a report lives as long as the parsed
// report. Items refer to it weakly; the components it owns refer back to it
// without owning it.
//
// Threads: requests start on the main thread; several lists run per-file or
// per-item work concurrently and call back into the controller. Each owned
// component is handed, when it is made, what it reads: the back-reference and
// a const view of the loaded files. Only the controller writes its inputs, on
// the main thread between requests, so a parallel section only reads; every
// cache is built at most once and published whole.
class QueryController : public std::enable_shared_from_this<QueryController>
{
public:
    QueryController();
    ~QueryController();
    QueryController(const QueryController &) = delete;
    QueryController &operator=(const QueryController &) = delete;

    static std::shared_ptr<QueryController> create();

    // ---- inputs -----------------------------------------------------------
    // One record per database file, appended by the import as each load
    // finishes (so in finishing order; readers sort as they need).
    const XMLFileDataList &xmlFileDataArray() const { return m_files.xmlFileDataArray(); }
    // The view of the files the components read.
    const LoadedFiles &loadedFiles() const { return m_files; }
    void appendXMLFileData(const XMLFileDataPtr &file);
    void setXMLFileDataArray(const XMLFileDataList &files);
    // The window's table-column descriptions.
    const QList<QVariantMap> &tableColumns() const { return m_tableColumns; }
    void setTableColumns(const QList<QVariantMap> &columns);
    // The file items of the loaded DDR, sorted by name; set when the import
    // has completed.
    const BrowserItemList &browserItemFileList() const { return m_browserItemFileList; }
    void setBrowserItemFileList(const BrowserItemList &items) { m_browserItemFileList = items; }

    // ---- owned components -------------------------------------------------
    TopCallStatsProvider &topCallStatsProvider() { return *m_topCallStatsProvider; }
    const TopCallStatsProvider &topCallStatsProvider() const { return *m_topCallStatsProvider; }
    ReportCardAggregator &reportCardAggregator() { return *m_reportCardAggregator; }
    const DetailDataGenerator &detailDataGenerator() const { return *m_detailDataGenerator; }
    const SidebarGenerator &sidebarGenerator() const { return *m_sidebarGenerator; }

    // ---- facades --------------------------------------------------------
    // The report card's items and JSON text; no items and no text when it
    // was cancelled (reportCardAggregator().cancel()). progress is called
    // on the generating thread.
    std::pair<BrowserItemList, QString> reportCardForNodes(
        const XmlNodeList &nodes, const std::function<void(int done, int total, const QString &stage)> &progress = {});
    DetailData detailDataForBrowserItem(const BrowserItem &item) const;
    // The complete HTML detail page of an item.
    QString sidebarHTMLForBrowserItem(const BrowserItem &item) const;

    // ---- dispatcher (childrendispatcher.cpp) ------------------------------
    BrowserItemList childrenForBrowserItem(const XmlNode &node, XMLQueryType code);

    // ---- fixed sub-category lists (fixedlists.cpp) ------------------------
    BrowserItemList batchChildrenForXMLQuery(XMLQueryType code, const XmlNode &node);

    // ---- item list builders (itemlistbuilders.cpp) ------------------------
    BrowserItemList browserItemsForNodes(const XmlNodeList &nodes, XMLQueryType code);
    BrowserItemList browserItemsForXPath(const XmlNode &node, const QString &xpath, XMLQueryType code);
    BrowserItemList namedBrowserItemsForNodes(const XmlNodeList &nodes);
    BrowserItemList buildBrowserItemListForLayoutObjects(const XmlNode &node, bool wholeFile);
    BrowserItemPtr browserItemForReferenceNode(const XmlNode &node);
    BrowserItemPtr makeReferenceBrowserItem(const XmlNode &node) { return browserItemForReferenceNode(node); }
    BrowserItemList browserItemsForReferenceNodes(const XmlNodeList &nodes);
    XmlNodeList owningElementsForReferenceNodes(const XmlNodeList &nodes);
    XmlNodeList uniqueNodes(const XmlNodeList &nodes);
    BrowserItemList browserItemsForOwningElements(const XmlNodeList &nodes);
    BrowserItemList ownerBrowserItemsForReferenceNodes(const XmlNodeList &nodes);
    BrowserItemList browserItemsForDereferencedNodes(const XmlNodeList &nodes);
    void reclassifyBrowserItems(const BrowserItemList &items);
    XmlNodeList flattenedFolderNodes(const XmlNode &node, const QString &xpath);

    // ---- all-files aggregates (aggregates.cpp) ----------------------------
    BrowserItemList buildAggregateBrowserItemList(XMLQueryType code);

    // ---- themes (themecatalog.cpp) ----------------------------------------
    BrowserItemList buildBrowserItemArrayForTheme(const XmlNode &themeNode);
    void fillCustomStyleDetailData(const BrowserItemList &items);

    // ---- script steps (scriptsteplist.cpp) --------------------------------
    BrowserItemList buildBrowserItemListForScriptSteps(const XmlNode &scriptNode);

    // ---- indexed fields (indexedfields.cpp) -------------------------------
    BrowserItemList buildBrowserItemListForIndexedFields(const XmlNode &tableNode);

    // ---- table occurrences (tableoccurrencecatalog.cpp) -------------------
    BrowserItemList buildBrowserItemListForTableOccurrences(const XmlNode &node);

    // ---- free-form text search (freeformsearch.cpp) -----------------------
    BrowserItemList freeformSearchUpdated(BrowserItem &item, const QString &text);

    // ---- file options detail data (fileoptionsdetaildata.cpp) -------------
    // The FILE_Options... and FILE_RequireAdminToConnect facts of a file item,
    // read from any node of its report. Safe to call from any thread.
    DetailData fileOptionsDetailData(const BrowserItem &fileItem) const;

    // ---- custom functions (customfunctionlist.cpp) -------------------------
    // A file's custom functions with their use counts.
    BrowserItemList buildBrowserItemListForCustomFunctions(const XmlNode &node);
    // callCounts: the file's calls by trimmed, case-folded name.
    BrowserItemPtr customFunctionBrowserItem(const XmlNode &definition, const QHash<QString, int> &callCounts);

    // ---- files (see LoadedFiles) ------------------------------------------
    XMLFileDataPtr fileDataForNode(const XmlNode &node) const { return m_files.fileDataForNode(node); }
    XMLFileDataPtr fileDataForName(const QString &fileName) const { return m_files.fileDataForName(fileName); }
    XMLFileDataList filesLargestFirst() const { return m_files.filesLargestFirst(); }
    QString fileLinkForNode(const XmlNode &node) const { return m_files.fileLinkForNode(node); }
    QString fileLinkForLoadedFileName(const QString &fileName) const
    {
        return m_files.fileLinkForLoadedFileName(fileName);
    }

    // ---- TopCallStats lists (topcallstatslists.cpp) -------------------------
    BrowserItemList topCallStatsQuery(const XmlNode &node, XMLQueryType code);
    // The elements the log's targets name, each with its lines.
    BrowserItemList topCallStatsElementItems();
    // The elements the target of the line with that index names, each with
    // its file's name; one "No Referenced FileMaker Pro Elements..." item
    // when there are none.
    BrowserItemList browserItemsForTopCallStatsLine(qint64 lineIndex);

    // ---- analyses ----------------------------------------------------------
    // What refers to what: indexes, reference sets, dereferencing and the
    // reference queries.
    References &references() { return *m_references; }
    const References &references() const { return *m_references; }
    // What the files use and who calls whom: usage lists, the script-call
    // pre-cache, call trees.
    Usage &usage() { return *m_usage; }
    const Usage &usage() const { return *m_usage; }
    // The calculations of the files and the places that reach elements
    // indirectly (by name, by variable).
    Calculations &calculations() { return *m_calculations; }
    const Calculations &calculations() const { return *m_calculations; }

private:
    // Declared first: every component below holds a reference to it.
    LoadedFiles m_files;
    QList<QVariantMap> m_tableColumns;
    BrowserItemList m_browserItemFileList;
    std::unique_ptr<TopCallStatsProvider> m_topCallStatsProvider;
    std::unique_ptr<ReportCardAggregator> m_reportCardAggregator;
    // The aggregator holds one run's state: a second card asked for while one
    // is built (another list chosen, an outline row opened) waits for it.
    std::mutex m_reportCardMutex;
    std::unique_ptr<DetailDataGenerator> m_detailDataGenerator;
    std::unique_ptr<SidebarGenerator> m_sidebarGenerator;
    std::unique_ptr<References> m_references;
    std::unique_ptr<Usage> m_usage;
    std::unique_ptr<Calculations> m_calculations;
};

using QueryControllerPtr = std::shared_ptr<QueryController>;

// One item per value (name and identifier the value, no element, no children,
// pulled), for the TopCallStats group lists.
BrowserItemList browserItemsForTopCallStatsValues(
    const QStringList &values, const std::weak_ptr<QueryController> &queryController, XMLQueryType code);
// Stable ascending sort by the localized standard comparison of an attribute.
void sortNodesByAttribute(XmlNodeList &nodes, const QString &attribute);

// The routes of childrenForBrowserItem; every kind takes exactly one.
enum class ChildrenRoute {
    FixedList, // batchChildrenForXMLQuery
    Aggregate, // buildAggregateBrowserItemList
    NoChildren, // always the empty list
    Unimplemented, // one "CHILDREN UNIMPLEMENTED" item
    XPathList, // a catalog list read by XPath
    Builder, // a catalog or usage builder
    ElementReference, // references, sub-references and hierarchies of one element
    RuleCallUnreferenced,
    TopCallStats,
};
ChildrenRoute childrenRouteForKind(XMLQueryType code);
// The console line of a kind without a list builder.
QString unimplementedPullLine(XMLQueryType code);
// Prints that line and gives the single "CHILDREN UNIMPLEMENTED" item: the
// answer for a kind that has no list of children, and for a kind a builder
// is handed that it has no list for.
BrowserItemList childrenUnimplemented(const XmlNode &node, XMLQueryType code);

// The report card document as compact JSON text; "" (and one console line)
// when it holds a value JSON cannot carry.
QString reportCardJSONText(const QVariantMap &document);

} // namespace vantrel
