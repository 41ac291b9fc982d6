#pragma once

#include "model/browseritem.h"
#include "window/browser/searchfilter.h"

#include <QtCore/QString>

namespace vantrel {

class Document;

// The filter field over the table, the menu choosing what it matches, and
// the free-form search of XML text, whose hits become the table's list.
// Each item keeps its own filter text, filter choice and free-form text.
class DocumentSearch
{
public:
    explicit DocumentSearch(Document &document);

    // Filters the table's list by the field's text, keeping the selection
    // of rows that still show.
    void searchUpdated();
    void menuSelectedSearch(const QString &title);
    void buildSearchPredicate();
    QString searchPredicateString() const { return m_searchPredicateString; }
    QString searchMenuSelection() const { return m_searchMenuSelection; }
    // Puts text into the filter field and applies it as typing does.
    void setFilterFieldText(const QString &text);
    QString filterFieldText() const;
    void searchUpdatedFreeform();
    void setFreeformFieldText(const QString &text);
    QString freeformFieldText() const;
    bool searchFieldFreeformHidden() const { return m_searchFieldFreeformHidden; }

    // The free-form field shows for the kinds it searches, with the item's
    // last search.
    void showFreeformField(const BrowserItemPtr &current);
    // The item's filter in the field and the search menu, without filtering.
    void showItemFilter(const BrowserItemPtr &item);
    void applyItemFilter(const BrowserItemPtr &item);

private:
    Document &m_document;
    bool m_searchFieldFreeformHidden = true;
    QString m_searchMenuSelection = kSearchTitleName;
    QString m_searchPredicateString;
    SearchFilter m_searchFilter;
};

} // namespace vantrel
