#include "window/browser/document.h"

#include "loading/importprocess.h"
#include "model/textsearchcontroller.h"
#include "platform/logging.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/listpull.h"
#include "window/browser/tableitemmodel.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QLineEdit>

namespace vantrel {

void Document::setFilterFieldText(const QString &text)
{
    m_searchField->setText(text);
    searchUpdated();
}

QString Document::filterFieldText() const { return m_searchField->text(); }

void Document::setFreeformFieldText(const QString &text) { m_freeformField->setText(text); }

QString Document::freeformFieldText() const { return m_freeformField->text(); }

void Document::buildSearchPredicate()
{
    const SearchTarget target = searchTargetForTitle(m_searchMenuSelection);
    QStringList columns;
    if (target == SearchTarget::Everything) {
        // The columns shown for the current kind, at this moment.
        for (const QString &id : visibleColumnIdentifiers()) {
            if (id != kUniversalIcon)
                columns.append(id);
        }
    }
    m_searchFilter = SearchFilter(target, columns);
    m_searchPredicateString = m_searchFilter.templateText();
}

void Document::searchUpdated()
{
    const BrowserItemList selected = m_state.selectedDetailBrowserItemArray;
    const QString text = m_searchField->text();
    if (m_state.lastSelectedRealObject)
        m_state.lastSelectedRealObject->filterText = text;
    if (m_searchPredicateString.isEmpty())
        buildSearchPredicate();
    // The typed text is matched as it is, never put into an expression.
    setShownRows(m_searchFilter.filtered(m_tableViewContentArrayUnfiltered, text));
    updateTotalCountDisplay();
    tableViewSortDescriptorsDidChange();
    reselectRows(selected);
    // Rows the filter hides are no longer selected. When none of them is
    // left, the table announces no change, so the counts and the page are
    // brought to the real selection here.
    if (m_detailTableViewSelectionOn) {
        const BrowserItemList before = m_state.selectedDetailBrowserItemArray;
        updateSelectedDetailItems();
        if (m_state.selectedDetailBrowserItemArray != before)
            showDetailPagesOfTableSelection();
    }
}

void Document::menuSelectedSearch(const QString &title)
{
    m_searchMenuSelection = title;
    buildSearchPredicate();
    if (m_state.lastSelectedRealObject)
        m_state.lastSelectedRealObject->filterSetting = title;
    for (QAction *action : m_searchActions->actions())
        action->setChecked(action->text() == title);
    m_searchField->setPlaceholderText(title);
    searchUpdated();
}

void Document::searchUpdatedFreeform()
{
    const QString text = m_freeformField->text();
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    const QueryControllerPtr controller = m_state.myQueryController;
    if (!current || !controller) {
        qCDebug(lcApp) << "searchUpdatedFreeform: no current item";
        return;
    }
    current->freeformSearchText = text;
    // The hits are this search's list: the choice's own list is not awaited.
    cancelReveal();
    coverDetailPage(false);
    // The worker searches with an item of its own: the shown one, and its
    // search memory, are read by the window meanwhile.
    const BrowserItemPtr probe = BrowserItem::create(current->name, current->code, current->xmlNode, controller);
    auto hits = std::make_shared<BrowserItemList>();
    const auto search = [hits, probe, controller, text] {
        *hits = controller->freeformSearchUpdated(*probe, text);
        completeDetailDataOfAll(*hits, *controller);
    };
    const auto show = [this, hits, probe, current] {
        if (current->textSearchController && probe->textSearchController)
            *current->textSearchController = *probe->textSearchController;
        current->setChildren(*hits);
        holdDisplay();
        refreshChildrenInViews(current.get());
        showDetailTextOfSelection();
        setTableContent(*hits);
        updateVisibleTableColumns();
        showResultsView(false);
        releaseDisplay();
        if (!isPulling())
            Q_EMIT pullFinished();
    };
    // While files still load the engine changes on this thread.
    if (m_import->isLoading()) {
        search();
        show();
        return;
    }
    // The previous hits would read as this search's.
    holdDisplay();
    setTableContent({});
    showPullProgress();
    m_listPull->run(ListPull::Stream::List, search, show);
    releaseDisplay();
}

} // namespace vantrel
