/*
 * Maps a search-menu title to a target, renders that target as the predicate template shown in the
 * log, and filters a list of browser items by testing each item directly against the typed text.
 * filtered folds the text once, runs matches over blocks of 1024 rows in parallel, each row
 * writing its own flag, and then collects the matching rows in their original order. Name and
 * Everything test whether the folded text is contained, while the internal ID compares the raw
 * text for exact equality.
 */
#include "window/browser/searchfilter.h"

#include "platform/dispatch.h"

#include <algorithm>
#include <vector>

namespace vantrel {

SearchTarget searchTargetForTitle(const QString &title)
{
    if (title == kSearchTitleName)
        return SearchTarget::Name;
    if (title == kSearchTitleFMPID)
        return SearchTarget::FileMakerInternalID;
    if (title == kSearchTitleEverything)
        return SearchTarget::Everything;
    return SearchTarget::None;
}

SearchFilter::SearchFilter(SearchTarget target, QStringList columns)
    : m_target(target)
    , m_columns(std::move(columns))
{ }

QString SearchFilter::templateText() const
{
    // Name and Everything share this clause, so an Everything template always begins with the name
    // test.
    const QString nameClause = QStringLiteral("name contains[cd] \"%1$@\"");
    switch (m_target) {
    case SearchTarget::None:
        return {};
    case SearchTarget::Name:
        return nameClause;
    case SearchTarget::FileMakerInternalID:
        return QStringLiteral("detailData.COMMON_FMPID = \"%1$@\" or detailData.COMMON_FMPID_HEXADECIMAL = \"%1$@\"");
    case SearchTarget::Everything: {
        QString text = nameClause;
        for (const QString &column : m_columns)
            text += QStringLiteral(" or detailData.") + column + QStringLiteral(" contains[cd] \"%1$@\"");
        return text;
    }
    }
    // Reached only when m_target holds a value outside the enum.
    return {};
}

QString foldForSearch(const QString &text)
{
    // Canonical decomposition splits "é" into "e" plus a combining acute, so dropping marks below
    // leaves a plain "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    // Case folding comes after the marks are gone, so "CAFÉ" and "cafe" both end as "cafe".
    return folded.toCaseFolded();
}

bool SearchFilter::matches(const BrowserItem &item, const QString &foldedText, const QString &text) const
{
    switch (m_target) {
    case SearchTarget::None:
        return true;
    case SearchTarget::Name:
        // foldedText must already be folded; filtered passes foldForSearch(text).
        return foldForSearch(item.name).contains(foldedText);
    case SearchTarget::FileMakerInternalID: {
        const auto equals = [&](const QString &key) {
            const auto it = item.detailData.constFind(key);
            // Exact comparison with the unfolded text, so case counts here: "1A" does not equal
            // "1a".
            return it != item.detailData.constEnd() && *it == text;
        };
        return equals(QStringLiteral("COMMON_FMPID")) || equals(QStringLiteral("COMMON_FMPID_HEXADECIMAL"));
    }
    case SearchTarget::Everything: {
        if (foldForSearch(item.name).contains(foldedText))
            return true;
        for (const QString &column : m_columns) {
            const auto it = item.detailData.constFind(column);
            if (it != item.detailData.constEnd() && foldForSearch(*it).contains(foldedText))
                return true;
        }
        return false;
    }
    }
    return false;
}

BrowserItemList SearchFilter::filtered(const BrowserItemList &items, const QString &text) const
{
    // The same list comes back unchanged, with no copy of the rows filtered.
    if (text.isEmpty() || isEmpty())
        return items;
    const QString folded = foldForSearch(text);
    // Folding every name for every keystroke is the cost of a long list: it
    // is spread over the cores in blocks, each block writing its own flags,
    // and the rows are then taken in their order.
    constexpr std::size_t kBlock = 1024;
    const std::size_t count = std::size_t(items.size());
    // char rather than vector<bool>, because vector<bool> packs flags into shared bits; separate
    // bytes let blocks write side by side.
    std::vector<char> matched(count, 0);
    // The block count rounds up: 2500 items give 3 blocks, and the last covers rows 2048 to 2499.
    Dispatch::concurrentForEach((count + kBlock - 1) / kBlock, [&](std::size_t block) {
        const std::size_t end = std::min(count, (block + 1) * kBlock);
        for (std::size_t i = block * kBlock; i < end; ++i)
            matched[i] = matches(*items.at(qsizetype(i)), folded, text) ? 1 : 0;
    });
    BrowserItemList shown;
    // Collection runs on one thread in index order, so the shown rows keep the input order.
    for (std::size_t i = 0; i < count; ++i) {
        if (matched[i])
            shown.append(items.at(qsizetype(i)));
    }
    return shown;
}

} // namespace vantrel
