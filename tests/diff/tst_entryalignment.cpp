/*
 * Compares fixture versions of a custom menu, a layout and a script with their base through both
 * the progressive comparison and the section comparison, checking the exact findings and rows each
 * produces. progressiveFindingsOf builds a ProgressiveSnapshot from two summary paths and renders
 * every finding as location and text. sectionRows loads the same summaries into a DiffComparator
 * matching by name or id, runs it, and expands each edited row with the DiffDetailProcessor's
 * detail items. The last test builds its modified side from a sample export by rewriting one
 * script step into a temporary folder.
 */
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffcomparisonrun.h"
#include "diff/diffdetailprocessor.h"
#include "diff/progressive/progressivecomparison.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// A custom menu's items have neither id nor name. One item deleted, inserted
// or moved (tests/fixtures/menus) is that item's one difference in both
// comparisons, named by the command it runs; the items after it are not
// edits. The same holds beside an edited item, conditional format, text run
// or script step: the edited one keeps its partner.
using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A fixture version's summary; the tests compare each version against the original or the
// calculated version.
QString summaryOf(const QString &version) { return test::fixturePath(u"menus/"_s + version + u"/Summary.xml"_s); }

// The progressive findings as "location | text".
QStringList progressiveFindingsOf(const QString &originalSummary, const QString &modifiedSummary)
{
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = originalSummary;
    snapshot.modifiedSummaryPath = modifiedSummary;
    // An unreadable summary yields an empty file list. The size checks then record the failure,
    // and the comparison still runs with no files.
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    EXPECT_EQ(snapshot.originalFiles.size(), 1);
    EXPECT_EQ(snapshot.modifiedFiles.size(), 1);
    QStringList lines;
    // Findings keep the order runProgressiveComparison returns them in, and the expected lists fix
    // that order.
    for (const BrokenNodeMatchPtr &finding : runProgressiveComparison(snapshot).findings)
        lines << finding->messageLocation + u" | "_s + finding->messageText;
    return lines;
}

QStringList progressiveFindings(const QString &version, const QString &base = u"original"_s)
{
    return progressiveFindingsOf(summaryOf(base), summaryOf(version));
}

// The section comparison's changed rows, each followed by its detail rows.
QStringList sectionRows(const QString &version, const QString &base = u"original"_s)
{
    QString error;
    // Both loads share one error string, which is printed with the size checks if a side did not
    // give exactly one file.
    const XMLFileDataList original = loadComparisonFiles(summaryOf(base), &error).value_or(XMLFileDataList());
    const XMLFileDataList modified = loadComparisonFiles(summaryOf(version), &error).value_or(XMLFileDataList());
    EXPECT_EQ(original.size(), 1) << error.toStdString();
    EXPECT_EQ(modified.size(), 1) << error.toStdString();
    DiffComparator comparator;
    comparator.arrayOriginalFiles = original;
    comparator.arrayModifiedFiles = modified;
    // The comparator needs its files, the file pairs built from them, the sections to compare and
    // the match mode set before runComparison.
    comparator.diffFileArray = buildComparisonRows(original, modified);
    comparator.diffSections = allDiffSections();
    comparator.diffMatch = DiffMatchType::nameOrID;
    EXPECT_TRUE(comparator.runComparison());
    DiffDetailProcessor processor;
    QStringList lines;
    // Each result row is written as its change type and name. Only Edit rows are followed by their
    // detail rows, indented by two spaces, so a whole element deleted or added would show as a row
    // of its own.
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
    // Each case compares one fixture version with the original. The progressive side expects
    // exactly one finding, and the section side one Edit row for the menu with one detail, so
    // items after the changed one add nothing. The moved case reports Copy going from position 2
    // to 4.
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

TEST(EntryAlignment, AnEntryBesideAnEditedOneLeavesItsPartnerPaired)
{
    struct Case {
        const char *version;
        QStringList progressive;
        QStringList section;
    };
    // The base here is the calculated version, and each case edits an entry next to the one
    // inserted, deleted or moved. Each expected list holds both that entry's own finding and the
    // neighbour's edit, showing the neighbour kept its partner.
    const Case cases[] = {
        { "copy-deleted-paste-edited",
            { u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Original MenuItem was deleted: Copy"_s,
                u"CUSTOMMENU:Edit Menu/MENUITEM:Paste | Calculation changed from 'B' to 'B2'"_s },
            { u"Edit Edit Menu"_s, u"  Original MenuItem was deleted: Copy"_s,
                u"  Calculation changed from 'B' to 'B2'"_s } },
        { "copy-deleted-paste-renamed",
            { u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Original MenuItem was deleted: Copy"_s,
                u"CUSTOMMENU:Edit Menu/MENUITEM:Paste Special | Command: attribute 'name' changed from 'Paste' to "
                u"'Paste Special'"_s },
            { u"Edit Edit Menu"_s, u"  Original MenuItem was deleted: Copy"_s,
                u"  Command: Attribute 'name' changed from 'Paste' to 'Paste Special'"_s } },
        { "find-inserted-paste-edited",
            { u"CUSTOMMENU:Edit Menu/MENUITEM:Paste | Calculation changed from 'B' to 'B2'"_s,
                u"CUSTOMMENU:Edit Menu/MENUITEM:Find | Modified MenuItem was created: Find"_s },
            { u"Edit Edit Menu"_s, u"  Calculation changed from 'B' to 'B2'"_s,
                u"  Modified MenuItem was created: Find"_s } },
        { "copy-moved-edited",
            { u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Calculation changed from 'A' to 'A2'"_s,
                u"CUSTOMMENU:Edit Menu/MENUITEM:Copy | Original MenuItem was REORDERED relative to others: Copy  "
                u"[position 2 -> 4]"_s },
            { u"Edit Edit Menu"_s, u"  Calculation changed from 'A' to 'A2'"_s,
                u"  Original MenuItem was REORDERED relative to others: Copy  [position 2 -> 4]"_s } },
        { "format-deleted-next-edited",
            { u"LAYOUT:Orders/Field | Original Item was deleted: Self = 1"_s,
                u"LAYOUT:Orders/Field | LocalCSS: 'self' color changed from 'green' to 'lime'"_s },
            { u"Edit Orders"_s, u"  Field: Original Item was deleted: Self = 1"_s,
                u"  Field: 'self' color changed from 'green' to 'lime'"_s } },
        { "run-deleted-next-restyled",
            { u"LAYOUT:Orders/Text/STYLE:Alpha | Original Style was deleted: Alpha "_s,
                u"LAYOUT:Orders/Text/STYLE:Beta | Face changed from '256' to '512'"_s },
            { u"Edit Orders"_s, u"  Text: Original Style was deleted: Alpha "_s,
                u"  Text: Face changed from '256' to '512'"_s } },
        // The section comparison tells a script's own attributes only.
        { "step-inserted-next-edited",
            { u"SCRIPT:Open Window/Step 3: Set Variable [ $audit; Value:Get ( WindowHeight ) ] | Step added - Set "
              u"Variable [ $audit; Value:Get ( WindowHeight ) ] /// ENABLED: True"_s,
                u"SCRIPT:Open Window/Step 4: Set Variable [ $_parent_height; Value:Get ( WindowHeight ) - 20 ] | Step "
                u"edited - Set Variable [ $_parent_height; Value:Get ( WindowHeight ) ] /// ENABLED: True -> Set "
                u"Variable [ $_parent_height; Value:Get ( WindowHeight ) - 20 ] /// ENABLED: True"_s },
            { u"Edit Open Window"_s } },
    };
    for (const Case &c : cases) {
        const QString version = QString::fromLatin1(c.version);
        // On a mismatch the actual list is printed one finding per line, to show what was paired
        // differently.
        const QStringList progressive = progressiveFindings(version, u"calculated"_s);
        EXPECT_EQ(progressive, c.progressive) << "progressive: " << c.version << '\n'
                                              << progressive.join(u'\n').toStdString();
        const QStringList section = sectionRows(version, u"calculated"_s);
        EXPECT_EQ(section, c.section) << "section: " << c.version << '\n' << section.join(u'\n').toStdString();
    }
}

// The same insertion before an edited step, in a script of a real export: the
// modified report is written to a temporary folder.
TEST(EntryAlignment, AStepInsertedBeforeAnEditedOneInARealScript)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QString folder = test::ddrSamplesDir() + u"/chiv-lib/complete_2017-11-18_7099e53/DDR"_s;
    QFile report(folder + u"/chiv-lib_fmp12.xml"_s);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The report begins with a two-byte mark, which is skipped here; the remaining bytes are read
    // as (size - 2) / 2 UTF-16 code units.
    QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t *>(report.readAll().constData() + 2), (report.size() - 2) / 2);
    const QString heightText = u"<StepText>Set Variable [ $_parent_height; Value:Get ( WindowHeight ) ]</StepText>"_s;
    // The step text must occur once, so the search below finds the one step to rewrite.
    ASSERT_EQ(text.count(heightText), 1);
    // Searching backward from the step text finds the start of its enclosing Step element. Adding
    // 7, the length of "</Step>", puts the end after the closing tag.
    const qsizetype stepStart = text.lastIndexOf(u"<Step "_s, text.indexOf(heightText));
    const qsizetype stepEnd = text.indexOf(u"</Step>"_s, stepStart) + 7;
    const QString step = text.mid(stepStart, stepEnd - stepStart);
    // Two copies replace the step. The first assigns $audit and stands as the inserted step; the
    // second is the original step with its calculation extended by - 20, and is the edited one.
    QString audit = step;
    audit.replace(u"$_parent_height"_s, u"$audit"_s);
    QString edited = step;
    edited.replace(u"Get ( WindowHeight )"_s, u"Get ( WindowHeight ) - 20"_s);
    text.replace(stepStart, stepEnd - stepStart, audit + u"\n"_s + edited);

    QTemporaryDir modified;
    ASSERT_TRUE(modified.isValid());
    QFile written(modified.path() + u"/chiv-lib_fmp12.xml"_s);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    // write returns the number of bytes written, so a positive result means the rewritten report
    // reached the file.
    ASSERT_GT(written.write(test::utf16leWithBom(text.toUtf8())), 0);
    written.close();
    // The sample's summary is copied beside the rewritten report, and the modified side is read
    // through that copy.
    ASSERT_TRUE(QFile::copy(folder + u"/Summary.xml"_s, modified.path() + u"/Summary.xml"_s));
    const QStringList findings = progressiveFindingsOf(folder + u"/Summary.xml"_s, modified.path() + u"/Summary.xml"_s);
    QStringList texts;
    for (const QString &line : findings)
        texts << line.section(u" | "_s, 1);
    EXPECT_EQ(texts,
        QStringList({ u"Step added - Set Variable [ $audit; Value:Get ( WindowHeight ) ] /// ENABLED: True"_s,
            u"Step edited - Set Variable [ $_parent_height; Value:Get ( WindowHeight ) ] /// ENABLED: True -> "
            u"Set Variable [ $_parent_height; Value:Get ( WindowHeight ) - 20 ] /// ENABLED: True"_s }));
}
