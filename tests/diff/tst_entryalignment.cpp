#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffcomparisonrun.h"
#include "diff/diffdetailprocessor.h"
#include "diff/progressive/progressivecomparison.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

// A custom menu's items have neither id nor name. One item deleted, inserted
// or moved (tests/fixtures/menus) is that item's one difference in both
// comparisons, named by the command it runs; the items after it are not
// edits.
using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

QString summaryOf(const QString &version) { return test::fixturePath(u"menus/"_s + version + u"/Summary.xml"_s); }

// The progressive findings as "location | text".
QStringList progressiveFindings(const QString &version)
{
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = summaryOf(u"original"_s);
    snapshot.modifiedSummaryPath = summaryOf(version);
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    EXPECT_EQ(snapshot.originalFiles.size(), 1);
    EXPECT_EQ(snapshot.modifiedFiles.size(), 1);
    QStringList lines;
    for (const BrokenNodeMatchPtr &finding : runProgressiveComparison(snapshot).findings)
        lines << finding->messageLocation + u" | "_s + finding->messageText;
    return lines;
}

// The section comparison's changed rows, each followed by its detail rows.
QStringList sectionRows(const QString &version)
{
    QString error;
    const XMLFileDataList original = loadComparisonFiles(summaryOf(u"original"_s), &error).value_or(XMLFileDataList());
    const XMLFileDataList modified = loadComparisonFiles(summaryOf(version), &error).value_or(XMLFileDataList());
    EXPECT_EQ(original.size(), 1) << error.toStdString();
    EXPECT_EQ(modified.size(), 1) << error.toStdString();
    DiffComparator comparator;
    comparator.arrayOriginalFiles = original;
    comparator.arrayModifiedFiles = modified;
    comparator.diffFileArray = buildComparisonRows(original, modified);
    comparator.diffSections = allDiffSections();
    comparator.diffMatch = DiffMatchType::nameOrID;
    EXPECT_TRUE(comparator.runComparison());
    DiffDetailProcessor processor;
    QStringList lines;
    for (const DiffBrowserItemPtr &item : std::as_const(comparator.diffResultBrowserItems)) {
        lines << changeTypeRawValue(item->type) + u" "_s + item->name;
        if (item->type == ChangeType::Edit) {
            for (const DiffBrowserItemPtr &detail : processor.changedElementItems(*item))
                lines << u"  "_s + detail->name;
        }
    }
    return lines;
}

} // namespace

TEST(EntryAlignment, OneItemDeletedInsertedOrMovedIsOneFindingNamingIt)
{
    struct Case {
        const char *version;
        QStringList progressive;
        QStringList section;
    };
    const Case cases[] = {
        { "deleted", { u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Original MenuItem was deleted: Copy"_s },
            { u"Edit Edit Menu"_s, u"  Original MenuItem was deleted: Copy"_s } },
        { "inserted", { u"CUSTOMMENU:Edit Menu/MENUITEM:Cut | Modified MenuItem was created: Cut"_s },
            { u"Edit Edit Menu"_s, u"  Modified MenuItem was created: Cut"_s } },
        { "moved",
            { u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Original MenuItem was REORDERED relative to others: Copy  "
              u"[position 2 -> 4]"_s },
            { u"Edit Edit Menu"_s,
                u"  Original MenuItem was REORDERED relative to others: Copy  [position 2 -> 4]"_s } },
    };
    for (const Case &c : cases) {
        const QString version = QString::fromLatin1(c.version);
        EXPECT_EQ(progressiveFindings(version), c.progressive) << "progressive: " << c.version;
        EXPECT_EQ(sectionRows(version), c.section) << "section: " << c.version;
    }
}
