#pragma once

#include "loading/columnlist.h"
#include "loading/restorationmemorynode.h"
#include "model/browseritem.h"
#include "query/querycontroller.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vantrel {

// The fields of a DDR window that the import reads and writes. The window
// owns one; tests and ddrprobe own one beside a recording host. Touched only
// on the main thread.
// A query controller for a new document, with the bundled table columns.
inline QueryControllerPtr newDocumentQueryController()
{
    QueryControllerPtr controller = QueryController::create();
    controller->setTableColumns(bundledTableColumns());
    return controller;
}

struct DocumentState {
    // The chosen summary file; absent while none is chosen or after a refusal.
    std::optional<QString> sourceSummaryImportPath;
    // The summary file of the running import (the file, not its folder).
    QString fileFolderTargetPath;
    // Set once the document was opened from a file: a refused summary then
    // leaves the window empty instead of showing the open sheet again.
    bool flagSuppressLoadRequest = false;
    // Problems met while reading DDR files, one per line, separated by CR.
    QString importXMLIssueLog;
    QueryControllerPtr myQueryController = newDocumentQueryController();
    BrowserItemList browserContent;
    BrowserItemPtr lastSelectedRealObject;
    QList<RestorationMemoryNode> restorationMemoryNodeArray;
    QStringList currentTableViewSelectionIDs;
    int selectedDetailRowNumber = -1;
    BrowserItemList selectedDetailBrowserItemArray;
    BrowserItemList tableViewContentArray;
};

} // namespace vantrel
