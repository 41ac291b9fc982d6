#pragma once

#include "model/browseritem.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// What the filter field matches, chosen by the title of a search-menu item.
enum class SearchTarget { None, Name, FileMakerInternalID, Everything };

inline const QString kSearchTitleName = QStringLiteral("Name");
inline const QString kSearchTitleFMPID = QStringLiteral("FileMaker Internal ID");
inline const QString kSearchTitleEverything = QStringLiteral("Everything");

// "Name", "FileMaker Internal ID" and "Everything"; any other title filters nothing.
SearchTarget searchTargetForTitle(const QString &title);

// The filter of the table, matched directly against each item: the typed text
// is never put into an expression, so quotes and backslashes are just
// characters.
//  - Name: the name contains the text, ignoring case and diacritics.
//  - FileMaker Internal ID: COMMON_FMPID or COMMON_FMPID_HEXADECIMAL equals it.
//  - Everything: the name, or the detailData value of any of `columns`,
//    contains it (ignoring case and diacritics); a missing key never matches.
class SearchFilter
{
public:
    SearchFilter() = default;
    SearchFilter(SearchTarget target, QStringList columns = {});

    SearchTarget target() const { return m_target; }
    // The template in the predicate notation the window shows in its log,
    // with %1$@ where the text goes. Empty for SearchTarget::None.
    QString templateText() const;
    bool isEmpty() const { return m_target == SearchTarget::None; }

    // Items of `items`, in order, that match `text`. An empty text or an
    // empty filter keeps every item.
    BrowserItemList filtered(const BrowserItemList &items, const QString &text) const;
    bool matches(const BrowserItem &item, const QString &foldedText, const QString &text) const;

private:
    SearchTarget m_target = SearchTarget::None;
    QStringList m_columns;
};

// Case and diacritics folded away: canonical decomposition, combining marks
// dropped, case folded. "Café" and "CAFE" fold to the same text.
QString foldForSearch(const QString &text);

} // namespace vantrel
