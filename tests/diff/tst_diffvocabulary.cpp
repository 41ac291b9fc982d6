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

TEST(DiffComparisonItem, RowsOfTwoFileLists)
{
    const auto file = [](const QString &name) {
        auto f = XMLFileData::create();
        f->fileName = name;
        return f;
    };
    const auto describe = [](const QList<DiffComparisonItem> &rows) {
        QStringList out;
        for (const auto &r : rows)
            out << r.nameOriginal + u'|' + r.nameModified + u'|' + (r.xmlFileDataOriginal ? u'o' : u'-')
                    + (r.xmlFileDataModified ? u'm' : u'-');
        return out.join(u' ').toStdString();
    };
    // Same names pair; a case difference does not. Unpaired rows sort by
    // their lower-cased name, ties in the order built.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s), file(u"B"_s), file(u"Invoices"_s) },
                  { file(u"B"_s), file(u"C"_s), file(u"invoices"_s) })),
        "A|<No Match>|o- <No Match>|C|-m Invoices|<No Match>|o- <No Match>|invoices|-m B|B|om");
    // A name twice among the modified files pairs with neither.
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s) }, { file(u"A"_s), file(u"A"_s) })),
        "<No Match>|A|-m <No Match>|A|-m");
    EXPECT_EQ(describe(buildComparisonRows({}, { file(u"A"_s) })), "<No Original DDR>|A|-m");
    EXPECT_EQ(describe(buildComparisonRows({ file(u"A"_s) }, {})), "A|<No Modified DDR>|o-");
    EXPECT_TRUE(buildComparisonRows({}, {}).isEmpty());
}
