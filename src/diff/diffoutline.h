#pragma once

#include "diff/diffbrowseritem.h"
#include "diff/diffcomparisonitem.h"
#include "diff/diffdetailprocessor.h"
#include "diff/diffvocabulary.h"

#include <QtCore/QList>

namespace vantrel {

// The section comparison as an outline: a row per compared file pair, a row
// per chosen section under each, the engine's element rows under a section
// and the differences of a changed element under it. Everything below the
// file rows is worked out on a row's first expansion, once. Main thread only.
class DiffOutline
{
public:
    QList<DiffSection> diffSections;
    // The engine's result rows, in the engine's order.
    DiffBrowserItemList resultItems;
    DiffDetailProcessor diffDetailProcessor;

    // One file row per compared pair: named by the original file, or
    // "original ➜ modified" when the names differ, carrying both documents.
    static DiffBrowserItemList browserItemsForComparison(const QList<DiffComparisonItem> &rows);

    // The children of a row; never fails, empty where nothing can be shown.
    DiffBrowserItemList populateChildren(const DiffBrowserItem &row);
    // Fills a row's children on its first expansion; false when it already
    // had them.
    bool expand(DiffBrowserItem &row);

private:
    DiffBrowserItemList sectionRows(const DiffBrowserItem &fileRow) const;
    DiffBrowserItemList elementRows(const DiffBrowserItem &sectionRow) const;
    DiffBrowserItemList fileOptionsRows(const DiffBrowserItem &sectionRow);
    DiffBrowserItemList fileOptionsDetailRows(
        const EditableXmlNode &original, const EditableXmlNode &modified, const DiffBrowserItem &row);
};

// The name, kind and section text of a section's row.
struct DiffSectionRowInfo {
    QString name;
    XMLQueryType code;
    QString section;
};
DiffSectionRowInfo diffSectionRowInfo(DiffSection section);

} // namespace vantrel
