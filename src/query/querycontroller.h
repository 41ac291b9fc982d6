#pragma once

#include "model/browseritem.h"
#include "model/xmlfiledata.h"
#include "model/xmlquerytype.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include <memory>

namespace vantrel {

class TopCallStatsProvider;

// The query engine of one loaded DDR. A window owns one and replaces it on
// every import, carrying over only `tableColumns`, so everything it caches
// lives exactly one import. Items refer to it weakly.
class QueryController : public std::enable_shared_from_this<QueryController>
{
public:
    QueryController();
    ~QueryController();
    QueryController(const QueryController &) = delete;
    QueryController &operator=(const QueryController &) = delete;

    static std::shared_ptr<QueryController> create();

    // One record per database file, appended by the import as each load
    // finishes (so in finishing order; readers sort as they need).
    XMLFileDataList xmlFileDataArray;
    // The window's table-column descriptions.
    QList<QVariantMap> tableColumns;
    // The file items of the loaded DDR, sorted by name; set when the import
    // has completed.
    BrowserItemList browserItemFileList;
    // Owned; its back-reference to this controller is set by the lists that
    // use it.
    std::unique_ptr<TopCallStatsProvider> topCallStatsProvider;

    // The fixed sub-category list of a kind for an element (none for the
    // "All Files" entry).
    BrowserItemList batchChildrenForXMLQuery(XMLQueryType code, const XmlNode &node);

    // The complete HTML detail page of an item.
    QString sidebarHTMLForBrowserItem(const BrowserItem &item);

    // The FILE_Options... and FILE_RequireAdminToConnect facts of a file item,
    // read from any node of its report. Safe to call from any thread.
    DetailData fileOptionsDetailData(const BrowserItem &fileItem) const;
};

using QueryControllerPtr = std::shared_ptr<QueryController>;

} // namespace vantrel
