#pragma once

#include "model/browseritem.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel::reportcard {

// The names every block file reads its collector and rows with.
using Card = ReportCardAggregator;
using Figure = ReportCardAggregator::Figure;
using K = XMLQueryType;

// The items of the list, in order, that pass the test.
template <typename Test> BrowserItemList itemsWhere(const BrowserItemList &items, Test &&test)
{
    BrowserItemList kept;
    for (const BrowserItemPtr &item : items) {
        if (test(*item))
            kept.append(item);
    }
    return kept;
}

// The detail value under the key is exactly the text; an absent key fails.
inline bool detailIs(const BrowserItem &item, const QString &key, QLatin1StringView text)
{
    const auto found = item.detailData.constFind(key);
    return found != item.detailData.cend() && *found == text;
}

// Each item once (the same object), in the order of first appearance.
inline BrowserItemList distinctItems(const BrowserItemList &items)
{
    QSet<const BrowserItem *> seen;
    return itemsWhere(items, [&seen](const BrowserItem &item) {
        if (seen.contains(&item))
            return false;
        seen.insert(&item);
        return true;
    });
}

// The share of a catalog's elements (the list `base`) that something
// reaches: `spec` names the catalog ("Fields") in its title and its
// elements ("fields") in its label; the row reads "Impacted Fields", its
// item `itemPrefix` + "Fields", its detail "of fields affected by " + `cause`.
inline Card::RowSpec impactedShare(Card::RowSpec spec, const QString &itemPrefix, const QString &cause)
{
    using namespace Qt::StringLiterals;
    spec.figure = Figure::percent;
    spec.indent = 1;
    spec.itemName = itemPrefix + spec.title;
    spec.title = u"Impacted "_s + spec.title;
    spec.label = u"of "_s + spec.label + u" affected by "_s + cause;
    return spec;
}

// An account item whose detail data marks it active.
inline bool isActiveAccount(const BrowserItem &account)
{
    return detailIs(account, QStringLiteral("ACCOUNT_Active"), QLatin1StringView("True"));
}

} // namespace vantrel::reportcard
