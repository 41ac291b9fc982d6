#pragma once

#include "model/browseritem.h"

#include <QtCore/QString>

#include <functional>

namespace vantrel {

class Document;

// Moves through the browser's levels: back one level, a level of the path
// control, into the next level from the table, and to the row a page's
// reference link names. The path walked is the browser's selection path,
// which the window keeps.
class NavigationHistory
{
public:
    explicit NavigationHistory(Document &document);

    // Back one level along the selection path.
    void BackButton_Click();
    // The path control's level, chosen as a click on the browser does.
    void selectedPathControl(int level);
    // Opens the first of the items one level further in the browser.
    void selectItemInNextBrowserLayer(const BrowserItemList &items);
    // The table's clicked row, opened one level further.
    void menuSelectedExplore();
    void locateScriptReference(const QString &key);
    void locateReportCardReference(const QString &key);

private:
    // Selects, in the column after the current one, every child of the
    // current item that `matches`; `key` is what is looked for, for the log.
    void selectChildrenWhere(const QString &key, const std::function<bool(const BrowserItem &)> &matches);

    Document &m_document;
};

} // namespace vantrel
