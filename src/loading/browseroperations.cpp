/*
 * Resets the window's browser to a single "Single Files" root, then selects and expands its first
 * row, doing every window action through ImportHost.
 */
#include "loading/browseroperations.h"

#include "loading/documentstate.h"
#include "loading/importhost.h"
#include "platform/logging.h"

namespace vantrel {

void prepareBrowserItemsRoot(DocumentState &state, ImportHost &host)
{
    qCDebug(lcImport) << "prepareBrowserItemsRoot()";
    auto root = BrowserItem::create(QStringLiteral("Single Files"), XMLQueryType::files, XmlNode(),
                                    state.myQueryController);
    root->detailsPulled = true;
    state.browserContent = {root};
    host.browserContentChanged();
    selectFirstBrowserRow(host);
}

void selectFirstBrowserRow(ImportHost &host)
{
    selectBrowserRow(host, 0, 0);
    host.expandOutlineRow(0);
}

void selectBrowserRow(ImportHost &host, int row, int column)
{
    qCDebug(lcImport) << "Browser - Selecting Row:" << row << " and column:" << column;
    // Without a browser only the log line is written.
    if (host.hasBrowser())
        host.selectBrowserRow(row, column);
}

} // namespace vantrel
