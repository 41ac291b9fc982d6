#include "window/browser/documentsearch.h"

#include "loading/importprocess.h"
#include "model/textsearchcontroller.h"
#include "platform/logging.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/document.h"
#include "window/browser/listpull.h"
#include "window/browser/tableitemmodel.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QLineEdit>

namespace vantrel {

DocumentSearch::DocumentSearch(Document &document)
    : m_document(document)
{ }

void DocumentSearch::setFilterFieldText(const QString &text)
{
    m_document.m_searchField->setText(text);
    searchUpdated();
}

QString DocumentSearch::filterFieldText() const { return m_document.m_searchField->text(); }

void DocumentSearch::setFreeformFieldText(const QString &text) { m_document.m_freeformField->setText(text); }

QString DocumentSearch::freeformFieldText() const { return m_document.m_freeformField->text(); }

void DocumentSearch::buildSearchPredicate()
{
    const SearchTarget target = searchTargetForTitle(m_searchMenuSelection);
    QStringList columns;
    if (target == SearchTarget::Everything) {
        // The columns shown for the current kind, at this moment.
        for (const QString &id : m_document.m_tableControl->visibleColumnIdentifiers()) {
            if (id != kUniversalIcon)
                columns.append(id);
        }
    }
    m_searchFilter = SearchFilter(target, columns);
    m_searchPredicateString = m_searchFilter.templateText();
}

void DocumentSearch::searchUpdated()
{
    const BrowserItemList selected = m_document.m_state.selectedDetailBrowserItemArray;
    const QString text = m_document.m_searchField->text();
    if (m_document.m_state.lastSelectedRealObject)
        m_document.m_state.lastSelectedRealObject->filterText = text;
    if (m_searchPredicateString.isEmpty())
        buildSearchPredicate();
    // The typed text is matched as it is, never put into an expression.
    m_document.m_tableControl->setShownRows(
        m_searchFilter.filtered(m_document.m_tableViewContentArrayUnfiltered, text));
    m_document.m_tableControl->updateTotalCountDisplay();
    m_document.m_tableControl->tableViewSortDescriptorsDidChange();
    m_document.m_tableControl->reselectRows(selected);
    // Rows the filter hides are no longer selected. When none of them is
    // left, the table announces no change, so the counts and the page are
    // brought to the real selection here.
    if (m_document.m_detailTableViewSelectionOn) {
        const BrowserItemList before = m_document.m_state.selectedDetailBrowserItemArray;
        m_document.m_tableControl->updateSelectedDetailItems();
        if (m_document.m_state.selectedDetailBrowserItemArray != before)
            m_document.showDetailPagesOfTableSelection();
    }
}

void DocumentSearch::menuSelectedSearch(const QString &title)
{
    m_searchMenuSelection = title;
    buildSearchPredicate();
    if (m_document.m_state.lastSelectedRealObject)
        m_document.m_state.lastSelectedRealObject->filterSetting = title;
    for (QAction *action : m_document.m_searchActions->actions())
        action->setChecked(action->text() == title);
    m_document.m_searchField->setPlaceholderText(title);
    searchUpdated();
}

void DocumentSearch::searchUpdatedFreeform()
{
    const QString text = m_document.m_freeformField->text();
    const BrowserItemPtr current = m_document.m_state.lastSelectedRealObject;
    const QueryControllerPtr controller = m_document.m_state.myQueryController;
    if (!current || !controller) {
        qCDebug(lcApp) << "searchUpdatedFreeform: no current item";
        return;
    }
    current->freeformSearchText = text;
    // The hits are this search's list: the choice's own list is not awaited.
    m_document.cancelReveal();
    m_document.coverDetailPage(false);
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
        m_document.holdDisplay();
        m_document.refreshChildrenInViews(current.get());
        m_document.showDetailTextOfSelection();
        m_document.m_tableControl->setTableContent(*hits);
        m_document.m_tableControl->updateVisibleTableColumns();
        m_document.showResultsView(false);
        m_document.releaseDisplay();
        if (!m_document.isPulling())
            Q_EMIT m_document.pullFinished();
    };
    // While files still load the engine changes on this thread.
    if (m_document.m_import->isLoading()) {
        search();
        show();
        return;
    }
    // The previous hits would read as this search's.
    m_document.holdDisplay();
    m_document.m_tableControl->setTableContent({});
    m_document.showPullProgress();
    m_document.m_listPull->run(ListPull::Stream::List, search, show);
    m_document.releaseDisplay();
}

void DocumentSearch::showFreeformField(const BrowserItemPtr &current)
{
    m_searchFieldFreeformHidden = !(current && isFreeformSearchKind(current->code));
    m_document.m_freeformFieldAction->setVisible(!m_searchFieldFreeformHidden);
    if (!m_searchFieldFreeformHidden)
        m_document.m_freeformField->setText(
            current->textSearchController ? current->textSearchController->previousSearchCriteria : QString());
}

void DocumentSearch::showItemFilter(const BrowserItemPtr &item)
{
    m_searchMenuSelection
        = searchTargetForTitle(item->filterSetting) != SearchTarget::None ? item->filterSetting : m_searchMenuSelection;
    for (QAction *action : m_document.m_searchActions->actions())
        action->setChecked(action->text() == m_searchMenuSelection);
    m_document.m_searchField->setPlaceholderText(m_searchMenuSelection);
    m_document.m_searchField->setText(item->filterText);
}

void DocumentSearch::applyItemFilter(const BrowserItemPtr &item)
{
    // The menu choice re-filters with an empty field and so would clear the
    // item's text; keep it to put it back afterwards.
    const QString text = item->filterText;
    m_document.m_searchField->clear();
    if (searchTargetForTitle(item->filterSetting) != SearchTarget::None)
        menuSelectedSearch(item->filterSetting);
    m_document.m_searchField->setText(text);
    searchUpdated();
}

} // namespace vantrel
