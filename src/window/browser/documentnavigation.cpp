/*
 * Handles the import and refresh menu commands, copies an element link to the clipboard, routes
 * clicks in web views, and runs the results pane's web page. The results pane works in two steps:
 * setResultsTemplate keeps a template's text in m_resultsWebViewContent and blanks the view, then
 * loadResultsPage merges JSON into that template through resultsPageHTML. A missing template,
 * empty JSON and a failed web load all report through one label, which keeps the first message
 * until the next template is set.
 */
#include "window/browser/document.h"

#include "loading/importprocess.h"
#include "model/texthelpers.h"
#include "platform/alerts.h"
#include "platform/logging.h"
#include "platform/urlopener.h"
#include "query/querycontroller.h"
#include "window/browser/browsertableview.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/documenttexts.h"
#include "window/browser/outlineview.h"
#include "window/browser/pathcontrol.h"
#include "window/common/documentwebview.h"

#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

namespace vantrel {

namespace {

// The result page templates: the program's resources first, then the
// resources folder of the source tree.
QString readTemplate(const QString &name)
{
    // The built-in resource is tried before the source-tree copy, so for a name such as "report"
    // the path ":/templates/report.html" wins whenever it opens.
    const QStringList paths { QStringLiteral(":/templates/") + name + QStringLiteral(".html"),
        QStringLiteral(VANTREL_RESOURCES_DIR "/templates/") + name + QStringLiteral(".html") };
    for (const QString &path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    // An empty string when neither file opens; setResultsTemplate takes that as a missing template
    // and reports it.
    return {};
}

} // namespace

void Document::menuSelectedImport()
{
    qCInfo(lcApp) << "menuSelectedOpen";
    m_import->performImportProcessSelector();
}

void Document::menuSelectedRefresh()
{
    qCInfo(lcApp) << "menuSelectedRefresh";
    m_import->reloadFromSummary();
}

// The menu command always puts the selected table rows into the link.
void Document::menuCopyOstrandURL() { copyElementLink(true); }

void Document::copyElementLink(bool withRows)
{
    SelectionMemory &memory = m_import->selectionMemory();
    // The selection is stored first; the loop and the row list below then read the path nodes and
    // row IDs from m_state.
    memory.storeCurrentBrowserSelection();
    if (withRows) {
        // Refreshes the selected row list from the table before storing it, so the link names the
        // rows selected now.
        m_tableControl->updateSelectedDetailItems();
        memory.storeCurrentTableViewSelection();
    }
    QStringList pathIds;
    for (const RestorationMemoryNode &node : std::as_const(m_state.restorationMemoryNodeArray))
        pathIds.append(node.id);
    // Without rows the link names only the browser path.
    const QStringList rowIds = withRows ? m_state.currentTableViewSelectionIDs : QStringList();
    // The link is made now; nothing of it is left to restore later.
    m_state.restorationMemoryNodeArray.clear();
    m_state.currentTableViewSelectionIDs.clear();
    // An empty result means no link could be built; the alert then shows the path IDs joined by
    // '|'.
    const QString encoded = elementLinkText(pathIds, rowIds);
    if (encoded.isEmpty()) {
        showCancelAlert(QStringLiteral("Error..."),
            QStringLiteral("Vantrel was unable to generate a URL for this element.  Please provided the "
                           "following to the developer:\rERROR ClipBoard01: ")
                + QStringLiteral("OSTRAND://") + pathIds.join(QLatin1Char('|')));
        return;
    }
    // The clipboard is checked before use; the link is still opened below if there is none.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(encoded);
    // The status names what the link leads to: the rows it names, or else
    // the chosen list.
    BrowserItemList chosen;
    // Example: with rows copied, the status names those rows; with no rows, it names the last real
    // object, and it names nothing if that is unset too.
    if (!rowIds.isEmpty())
        chosen = m_state.selectedDetailBrowserItemArray;
    if (chosen.isEmpty() && m_state.lastSelectedRealObject)
        chosen.append(m_state.lastSelectedRealObject);
    statusBar()->showMessage(copyStatusText(chosen, CopyForm::ElementLink, true), kCopyStatusMs);
    // Element links put their whole path into the host part, which QUrl
    // rejects; the opener recognises our own scheme from the text.
    UrlOpener::open(encoded);
}

bool Document::routeWebViewLink(const QUrl &url, bool linkClicked)
{
    // The free function makes the decision; this method only carries it out. Returning true lets
    // the web view load the URL itself, and every other case stops the navigation.
    const LinkRoute route = vantrel::routeWebViewLink(url, linkClicked);
    switch (route.action) {
    case LinkRoute::Action::NoUrl:
        qCDebug(lcApp) << "No Valid Url to click";
        return false;
    case LinkRoute::Action::ScriptReference:
        qCDebug(lcApp).noquote() << QStringLiteral("Locate Script -> ") + url.path();
        // Selecting rebuilds the page the click came from; do it once the
        // view has finished with the click.
        QMetaObject::invokeMethod(
            this, [this, key = route.key] { m_navigation->locateScriptReference(key); }, Qt::QueuedConnection);
        return false;
    case LinkRoute::Action::ReportCardReference:
        qCDebug(lcApp).noquote() << QStringLiteral("Locate Report Card Reference -> ") + url.path();
        QMetaObject::invokeMethod(
            this, [this, key = route.key] { m_navigation->locateReportCardReference(key); }, Qt::QueuedConnection);
        return false;
    case LinkRoute::Action::Load:
        return true;
    case LinkRoute::Action::OpenExternally:
        UrlOpener::openOrSay(url);
        return false;
    case LinkRoute::Action::Ignore:
        return false;
    }
    // Reached only when the action holds a value outside the listed cases.
    return false;
}

void Document::loadResultsTemplate(const QString &name)
{
    // An empty name skips the file lookup, giving an empty page and no failure message.
    setResultsTemplate(name, name.isEmpty() ? QString() : readTemplate(name));
}

void Document::setResultsTemplate(const QString &name, const QString &text)
{
    // Hiding the label re-arms showResultsFailure, which ignores every message while the label is
    // visible.
    m_resultsFailureLabel->clear();
    m_resultsFailureLabel->hide();
    m_resultsWebViewContent = text.isEmpty() ? QStringLiteral("<html></html>") : text;
    // The view stays blank until loadResultsPage supplies JSON; the template itself waits in
    // m_resultsWebViewContent.
    m_resultsWebView->setHtmlContent(QStringLiteral("<html></html>"));
    m_resultsWebView->refresh();
    // Switches the stack back to the table; callers show the results pane when the item's kind
    // calls for it.
    showResultsView(false);
    // Only a named template that gave no text is reported: a name whose file is missing fails,
    // while an empty name stays silent.
    if (!name.isEmpty() && text.isEmpty())
        showResultsFailure(QStringLiteral("This page cannot be shown: its template \"") + name
            + QStringLiteral("\" is missing from the program."));
}

void Document::loadResultsPage(const QString &json)
{
    if (json.isEmpty())
        showResultsFailure(QStringLiteral("This page cannot be shown: no results were built for it."));
    // The page is still built and shown with empty JSON, after the failure has been reported.
    m_resultsWebView->setHtmlContent(vantrel::resultsPageHTML(m_resultsWebViewContent, json));
    m_resultsWebView->refresh();
}

void Document::showResultsFailure(const QString &line)
{
    // The first failure is the cause; what follows from it is not news.
    if (m_resultsFailureLabel->isVisibleTo(m_resultsPane))
        return;
    // The label shows a single line; the tooltip keeps the full text with its breaks.
    m_resultsFailureLabel->setText(stripLineBreaks(line));
    m_resultsFailureLabel->setToolTip(line);
    m_resultsFailureLabel->show();
}

QString Document::resultsFailureText() const
{
    // Visibility is judged relative to the pane, so the text is returned even while the pane is
    // behind the table.
    return m_resultsFailureLabel->isVisibleTo(m_resultsPane) ? m_resultsFailureLabel->text() : QString();
}

void Document::resultsLoadingChanged(const QWebEngineLoadingInfo &info)
{
    // A load replaced by a newer one stops; only a real failure is shown.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    // Falls back to "error " followed by the numeric code when the engine gives no message.
    const QString reason = info.errorString().isEmpty() ? QStringLiteral("error ") + QString::number(info.errorCode())
                                                        : info.errorString();
    showResultsFailure(QStringLiteral("This page could not be loaded: ") + reason);
}

// Returns what the view holds now, which is the blank page between setResultsTemplate and
// loadResultsPage.
QString Document::resultsPageHTML() const { return m_resultsWebView->htmlContent(); }

} // namespace vantrel
