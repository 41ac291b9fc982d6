// The blocks from Relationship Graph to Potential Indirection Sources on a
// two-file fixture where every row shows a value of its own, against a
// golden document, and the faults they must not repeat.
#include "reportcard/reportcardfixture.h"

#include "common/testpaths.h"
#include "model/xpathhelpers.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;
using K = XMLQueryType;
using RC = ReportCardAggregator;

namespace {

const QStringList kBlockTitles = { u"Relationship Graph"_s, u"External Data Sources"_s, u"Accounts"_s,
    u"Privilege Sets"_s, u"Extended Privileges"_s, u"Custom Menus"_s, u"Value Lists"_s, u"File Access Authorizations"_s,
    u"Themes"_s, u"Unreferenced Objects"_s, u"Broken References"_s, u"Potential Indirection Sources"_s };

// Alpha.fmp12 and Beta.fmp12 (tests/fixtures/reportcard-blocks), with the
// window's file items, as the import leaves them.
QueryControllerPtr blocksController(bool betaToo = true)
{
    QList<ReportFile> files = { { u"Alpha.fmp12"_s, readFixture(u"reportcard-blocks/Alpha_fmp12.xml"_s) } };
    if (betaToo)
        files.append({ u"Beta.fmp12"_s, readFixture(u"reportcard-blocks/Beta_fmp12.xml"_s) });
    const QueryControllerPtr controller = reportCardController(files);
    BrowserItemList fileItems;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray())
        fileItems.append(BrowserItem::create(file->fileName, K::file, file->xmlDocument->node(), controller));
    controller->setBrowserItemFileList(fileItems);
    return controller;
}

QVariantMap blockNamed(const QVariantMap &document, const QString &title)
{
    for (const QVariant &block : document.value(u"documentData"_s).toList()) {
        if (block.toMap().value(u"blockTitle"_s).toString() == title)
            return block.toMap();
    }
    return {};
}

BrowserItemPtr itemWithId(const BrowserItemList &items, const QString &id)
{
    for (const BrowserItemPtr &item : items) {
        if (item->idManual == id)
            return item;
    }
    return nullptr;
}

// The names of the item's children, joined by "|", readable in messages.
std::string childNames(const BrowserItemPtr &item)
{
    QStringList names;
    if (item) {
        for (const BrowserItemPtr &child : item->children)
            names.append(child->name);
    }
    return names.join(u'|').toStdString();
}

// The ids of the elements behind the item's children.
std::string childIds(const BrowserItemPtr &item)
{
    QStringList ids;
    if (item) {
        for (const BrowserItemPtr &child : item->children)
            ids.append(attributeValue(child->xmlNode, "id"));
    }
    return ids.join(u'|').toStdString();
}

class BlocksTest : public ReportCardTest
{
};

TEST_F(BlocksTest, TwoFilesMatchTheGoldenDocument)
{
    const QueryControllerPtr controller = blocksController();
    RC &aggregator = controller->reportCardAggregator();
    const auto [items, document] = aggregator.generateReportCardData(reportRoots(controller));

    QVariantList blocks;
    for (const QString &title : kBlockTitles) {
        const QVariantMap block = blockNamed(document, title);
        EXPECT_FALSE(block.isEmpty()) << title.toStdString();
        blocks.append(block);
    }
    const QString actual = indentedJSON({ { u"blocks"_s, blocks } });
    const QString goldenPath = fixturePath(u"reportcard-blocks/blocks.expected.json"_s);
    const QString expected = QString::fromUtf8(readFixture(u"reportcard-blocks/blocks.expected.json"_s));
    if (actual != expected) {
        QFile out(goldenPath + u".actual"_s);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual, expected) << "see " << goldenPath.toStdString() << ".actual";
}

// The rows' items list what the figures count; each mend shows here.
TEST_F(BlocksTest, RowItemsListWhatTheyCount)
{
    const QueryControllerPtr controller = blocksController();
    const auto [items, json] = controller->reportCardForNodes(reportRoots(controller));
    auto names = [&items](const char *id) { return childNames(itemWithId(items, QString::fromLatin1(id))); };

    // A relationship sorted both ways is listed once; one without predicates
    // is not multi-predicate.
    auto ids = [&items](const char *id) { return childIds(itemWithId(items, QString::fromLatin1(id))); };
    EXPECT_EQ(ids("RG_relationshipsSortedSet"), "1");
    EXPECT_EQ(ids("RG_relationshipsMultiPredicate"), "1");
    EXPECT_EQ(names("RG_tosWithZeroRelationships"), "Spare|Items");
    // Beta has no privilege sets 1 and 3: its account without a set is custom.
    EXPECT_EQ(names("accountsEnabledStandardPrivilegeSets"), "Admin|Guest|Clerk");
    EXPECT_EQ(names("accountsEnabledCustomPrivilegeSets"), "Ext|OAuth|Obi|Nobody");
    EXPECT_EQ(names("accountsEnabledFullAccess"), "Admin");
    EXPECT_EQ(names("accountsEnabledOAuth"), "OAuth|Obi");
    EXPECT_EQ(names("onOpenAccountFiles"), "Alpha.fmp12");
    // A set whose name holds an apostrophe still finds its accounts.
    EXPECT_EQ(names("extendedPrivsFMPRemoteAccounts"), "Obi|Admin");
    EXPECT_EQ(names("extendedPrivsEnableRestAccounts"), "Guest|Clerk");
    EXPECT_EQ(names("extendedPrivsXMLWebPubAccounts"), "Obi") << "FMXML is not fmxml";
    // The theme used by a layout through an id with an apostrophe is in use.
    EXPECT_EQ(names("themesUnused"), "Idle");
    EXPECT_EQ(names("customStylesUnused"), "Unused");
    EXPECT_EQ(names("EDS_multiRef"), "Multi|Trailing");
    EXPECT_EQ(names("dynamicListsRelated"), "Related");
    // The value list of Beta whose source list is gone lies in no section.
    EXPECT_EQ(names("BR_contactOther"), "Lost");
    EXPECT_EQ(names("BR_contactFields"), "Broken");
    EXPECT_EQ(names("BR_contactScripts"), "Accounts");

    for (const char *id : { "RG_relationships", "accountsEnabled", "BR_contactOther", "IS_indirectionSources" }) {
        const BrowserItemPtr item = itemWithId(items, QString::fromLatin1(id));
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->detailsPulled);
        EXPECT_FALSE(item->xmlNode) << "several files: no node";
        for (const BrowserItemPtr &child : item->children)
            EXPECT_FALSE(child->detailData.value(u"AGGREGATE_FileName"_s).isEmpty()) << id;
    }
}

// One file: no tooltip rows, every row's item carries the file's node.
TEST_F(BlocksTest, OneFileRowsCarryTheFileAndNoTooltips)
{
    const QueryControllerPtr controller = blocksController(false);
    const XmlNodeList roots = reportRoots(controller);
    RC &aggregator = controller->reportCardAggregator();
    const auto [items, document] = aggregator.generateReportCardData(roots);
    int rows = 0;
    for (const QString &title : kBlockTitles) {
        for (const QVariant &row : blockNamed(document, title).value(u"rows"_s).toList()) {
            ++rows;
            EXPECT_TRUE(row.toMap().value(u"tooltipRows"_s).toList().isEmpty());
            const BrowserItemPtr item = itemWithId(items, row.toMap().value(u"rowID"_s).toString());
            ASSERT_TRUE(item);
            EXPECT_EQ(item->xmlNode, roots.first());
        }
    }
    EXPECT_EQ(rows, 9 + 2 + 13 + 11 + 10 + 3 + 5 + 3 + 4 + 7 + 9 + 1);
    // Two sortings, one relationship in Alpha: 200 %, and 1.00 relationship
    // per table occurrence.
    const QVariantList graph = blockNamed(document, u"Relationship Graph"_s).value(u"rows"_s).toList();
    EXPECT_EQ(graph[4].toMap().value(u"rowValue"_s).toString(), u"2"_s);
    EXPECT_EQ(graph[4].toMap().value(u"rowDetail"_s).toString(), u"66.67% of relationships are sorted"_s);
    EXPECT_EQ(graph[8].toMap().value(u"rowValue"_s).toString(), u"1.00"_s);
}

// Two files of one name: each file's lists are found by its report, so both
// default-account files count and neither file's step writes the other's items.
TEST_F(BlocksTest, FilesOfOneNameKeepTheirOwnItems)
{
    const QByteArray body = "<AccountCatalog><Account id=\"2\" status=\"Active\" privilegeSet=\"[Full Access]\" "
                            "name=\"Admin\"/></AccountCatalog><PrivilegesCatalog><PrivilegeSet id=\"1\" "
                            "name=\"[Full Access]\"/></PrivilegesCatalog><Options><OnOpen><Account "
                            "name=\"Admin\"/></OnOpen></Options>";
    const QueryControllerPtr controller
        = reportCardController({ { u"Same.fmp12"_s, minimalReport(u"Same.fmp12"_s, body) },
            { u"Same.fmp12"_s, minimalReport(u"Same.fmp12"_s, body) } });
    BrowserItemList fileItems;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray())
        fileItems.append(BrowserItem::create(file->fileName, K::file, file->xmlDocument->node(), controller));
    controller->setBrowserItemFileList(fileItems);
    const XmlNodeList roots = reportRoots(controller);
    const auto [items, json] = controller->reportCardForNodes(roots);
    const BrowserItemPtr files = itemWithId(items, u"onOpenAccountFiles"_s);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->children.size(), 2);
    EXPECT_NE(files->children[0], files->children[1]);
    EXPECT_EQ(itemWithId(items, u"accountsEnabledFullAccess"_s)->children.size(), 2);
    EXPECT_TRUE(json.contains(u"100.00% of files have default accounts"_s));
}

// Every real export gets the twelve blocks with all their rows.
TEST_F(BlocksTest, RealExportsGiveEveryRow)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QList<int> rowCounts = { 9, 2, 13, 11, 10, 3, 5, 3, 4, 7, 9, 1 };
    for (const char *relative : { "fmpvc/test_2/fmp_ddr/Summary.xml", "fmpvc/test_6/fmp_ddr/Summary.xml",
             "chiv-lib/complete_2017-11-18_7099e53/DDR/Summary.xml", "fmRouter/DDR/Summary.xml" }) {
        const QString summary = ddrSamplesDir() + u'/' + QString::fromLatin1(relative);
        if (!QFile::exists(summary))
            continue;
        SCOPED_TRACE(relative);
        const QueryControllerPtr controller = loadDDRIntoController(summary);
        const auto [items, json] = controller->reportCardForNodes(reportRoots(controller));
        const QVariantMap document = QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
        for (qsizetype i = 0; i < kBlockTitles.size(); ++i)
            EXPECT_EQ(blockNamed(document, kBlockTitles[i]).value(u"rows"_s).toList().size(), rowCounts[i])
                << kBlockTitles[i].toStdString();
        for (const QString &number : { u"nan"_s, u"inf"_s })
            EXPECT_FALSE(json.contains(u'"' + number) || json.contains(u"-"_s + number)) << number.toStdString();
    }
}

} // namespace
