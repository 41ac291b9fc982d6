#include "diff/diffcomparisonitem.h"
#include "diff/diffvocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantrel;
using namespace Qt::StringLiterals;

TEST(DiffVocabulary, TextFormsRoundTrip)
{
    for (DiffSection s : allDiffSections())
        EXPECT_EQ(diffSectionFromName(diffSectionName(s)), s);
    EXPECT_EQ(diffSectionName(DiffSection::externalDataSource), QStringLiteral("externalDataSource"));
    EXPECT_EQ(diffMatchTypeName(DiffMatchType::nameOrID), QStringLiteral("nameOrID"));
    EXPECT_EQ(diffMatchTypeFromName(QStringLiteral("idOnly")), DiffMatchType::idOnly);
    EXPECT_EQ(matchTypeLabel(MatchType::NameAndIDMatch), QStringLiteral("NAME_AND_ID_MATCH"));
    EXPECT_EQ(matchTypeFromLabel(QStringLiteral("FUNCTIONAL_CHANGE")), MatchType::FunctionalChange);
    EXPECT_EQ(xmlNodeMismatchTypeName(XMLNodeMismatchType::MissingElement), QStringLiteral("MissingElement"));
    EXPECT_EQ(xmlNodeMismatchTypeFromName(QStringLiteral("ChangedOrder")), XMLNodeMismatchType::ChangedOrder);
}

TEST(DiffVocabulary, ChangeTypeRawValues)
{
    EXPECT_EQ(changeTypeFromRawValue(QString()), ChangeType::None);
    EXPECT_EQ(changeTypeFromRawValue(QStringLiteral("Edit")), ChangeType::Edit);
    EXPECT_FALSE(changeTypeFromRawValue(QStringLiteral("add")).has_value());
    EXPECT_FALSE(changeTypeFromRawValue(QStringLiteral("Added")).has_value());
    EXPECT_EQ(changeTypeRawValue(ChangeType::None), QString());
    EXPECT_EQ(changeTypeImageName(ChangeType::Delete), QStringLiteral("diff_delete"));
    EXPECT_TRUE(changeTypeImageName(ChangeType::None).isEmpty());
}

TEST(DiffComparisonItem, PresentationByNames)
{
    const QString noMatch = QString::fromUtf16(kNoMatchText);
    const QString noOrig = QString::fromUtf16(kNoOriginalDDRText);
    const QString noMod = QString::fromUtf16(kNoModifiedDDRText);
    const DiffRowColor black { 0, 0, 0, 1 }, darkRed { 0.55, 0.09, 0.09, 1 }, amber { 0.8, 0.6, 0.0, 1 };
    struct Case {
        QString orig, mod;
        bool bold;
        DiffRowColor color;
        QString key;
        QString sortName;
    };
    const Case cases[] = {
        { u"Invoices"_s, u"Invoices"_s, false, black, u"Z"_s, u"Invoices"_s },
        { u"Invoices"_s, u"invoices"_s, true, amber, u"G"_s, u"Invoices"_s },
        { u"Invoices"_s, noMatch, true, darkRed, u"D"_s, u"Invoices"_s },
        { noMatch, u"Invoices"_s, true, darkRed, u"D"_s, u"Invoices"_s },
        { noOrig, u"Invoices"_s, true, black, u"A"_s, noOrig },
        { u"Invoices"_s, noMod, true, black, u"B"_s, u"Invoices"_s },
        { noOrig, noMatch, true, darkRed, u"A"_s, noOrig },
        { noMatch, noMatch, false, black, u"Z"_s, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.orig + QLatin1String(" / ") + c.mod).toStdString());
        const DiffComparisonItem row(c.orig, c.mod);
        EXPECT_EQ(row.isBold(), c.bold);
        EXPECT_EQ(row.textColor(), c.color);
        EXPECT_EQ(row.sortKey(), c.key);
        EXPECT_EQ(row.sortName(), c.sortName);
    }
}

TEST(DiffComparisonItem, RowOrder)
{
    const QString noMatch = QString::fromUtf16(kNoMatchText);
    QList<DiffComparisonItem> rows = {
        { u"b"_s, u"b"_s },
        { u"Zed"_s, u"x"_s },
        { noMatch, noMatch },
        { u"a"_s, u"a"_s },
        { u"B"_s, noMatch },
        { u"a"_s, noMatch },
        { QString::fromUtf16(kNoOriginalDDRText), u"q"_s },
        { u"A"_s, u"A"_s },
    };
    std::stable_sort(rows.begin(), rows.end(), rowOrderPrecedes);
    QStringList order;
    for (const auto &r : rows)
        order << r.nameOriginal + QLatin1Char('/') + r.nameModified;
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
        "<No Original DDR>/q a/<No Match> B/<No Match> Zed/x <No Match>/<No Match> a/a A/A b/b");
}

namespace {

XMLFileDataPtr file(const QString &name)
{
    auto f = XMLFileData::create();
    f->fileName = name;
    return f;
}

// "original|modified|om" per row, o and m for the file records a row holds.
std::string describe(const QList<DiffComparisonItem> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.nameOriginal + u'|' + r.nameModified + u'|' + (r.xmlFileDataOriginal ? u'o' : u'-')
                + (r.xmlFileDataModified ? u'm' : u'-');
    return out.join(u' ').toStdString();
}

} // namespace

TEST(DiffComparisonItem, RowsOfTwoFileLists)
{
    // Same names pair, and so do names that differ only in case. Unpaired
    // rows sort by their lower-cased name, ties in the order built.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s), file(u"B"_s), file(u"Invoices"_s) },
                  { file(u"B"_s), file(u"C"_s), file(u"invoices"_s) })),
        "A|<No Match>|o- <No Match>|C|-m Invoices|invoices|om B|B|om");
    // A name as written goes first: the case twin finds no partner left.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"X"_s), file(u"x"_s) }, { file(u"x"_s) })),
        "X|<No Match>|o- x|x|om");
    // Two files that differ from one name only in case pair with neither.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"K"_s) }, { file(u"k"_s), file(u"k"_s) })),
        "K|<No Match>|o- <No Match>|k|-m <No Match>|k|-m");
    // A name twice among the modified files pairs with neither.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s) }, { file(u"A"_s), file(u"A"_s) })),
        "<No Match>|A|-m <No Match>|A|-m");
    EXPECT_EQ(describe(buildComparisonRows({}, { file(u"A"_s) })), "<No Original DDR>|A|-m");
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s) }, {})), "A|<No Modified DDR>|o-");
    EXPECT_TRUE(buildComparisonRows({}, {}).isEmpty());
}

// Re-pairing through a row's pop-up, step by step from the rows of two lists.
TEST(DiffComparisonItem, RePairingRows)
{
    const XMLFileDataList originals { file(u"A"_s), file(u"B"_s) };
    const XMLFileDataList modifieds { file(u"Z"_s), file(u"B"_s) };
    QList<DiffComparisonItem> rows = buildComparisonRows(originals, modifieds);
    ASSERT_EQ(describe(rows), "A|<No Match>|o- <No Match>|Z|-m B|B|om");
    const auto rowOf = [&rows](const QString &original, const QString &modified) {
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).nameOriginal == original && rows.at(r).nameModified == modified)
                return r;
        }
        return -1;
    };
    const QString noMatch = QString::fromUtf16(kNoMatchText);

    struct Step {
        QString original, modified, choice;
        std::string rows;
    };
    const Step steps[] = {
        // The unpaired file pairs with A and its own row goes.
        { u"A"_s, noMatch, u"Z"_s, "A|Z|om B|B|om" },
        // Back to no match: the file gets a row of its own again.
        { u"A"_s, u"Z"_s, noMatch, "A|<No Match>|o- <No Match>|Z|-- B|B|om" },
        { u"A"_s, noMatch, u"Z"_s, "A|Z|om B|B|om" },
        // Taking a file another row holds lets that row go of it; the row
        // under another name sorts after the unpaired ones.
        { u"A"_s, u"Z"_s, u"B"_s, "B|<No Match>|o- <No Match>|Z|-- A|B|om" },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.rows);
        const int row = rowOf(step.original, step.modified);
        ASSERT_GE(row, 0);
        rows = repairComparisonRows(rows, row, step.choice, originals, modifieds);
        EXPECT_EQ(describe(rows), step.rows);
    }
    // The pair holds the very record of the chosen file.
    EXPECT_EQ(rows.at(rowOf(u"A"_s, u"B"_s)).xmlFileDataModified, modifieds.at(1));

    // A row out of range changes nothing.
    EXPECT_EQ(describe(repairComparisonRows(rows, int(rows.size()), u"Z"_s, originals, modifieds)), describe(rows));
    EXPECT_EQ(describe(repairComparisonRows(rows, -1, u"Z"_s, originals, modifieds)), describe(rows));
}

// Two modified files of one name pair with nothing; letting a row go of its
// name gives the original a row of its own, and the other file keeps its row.
TEST(DiffComparisonItem, RePairingAmongFilesOfOneName)
{
    const XMLFileDataList originals { file(u"A"_s) };
    const XMLFileDataList modifieds { file(u"A"_s), file(u"A"_s) };
    const QList<DiffComparisonItem> rows = buildComparisonRows(originals, modifieds);
    ASSERT_EQ(describe(rows), "<No Match>|A|-m <No Match>|A|-m");
    const std::string after
        = describe(repairComparisonRows(rows, 0, QString::fromUtf16(kNoMatchText), originals, modifieds));
    EXPECT_NE(after.find("A|<No Match>|"), std::string::npos) << after;
    EXPECT_NE(after.find("<No Match>|A|-m"), std::string::npos) << after;
}
