#pragma once

#include "model/browseritem.h"

#include <QtCore/QSet>

namespace vantrel::reportcard {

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

// An account item whose detail data marks it active.
inline bool isActiveAccount(const BrowserItem &account)
{
    return detailIs(account, QStringLiteral("ACCOUNT_Active"), QLatin1StringView("True"));
}

} // namespace vantrel::reportcard
