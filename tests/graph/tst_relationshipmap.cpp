/*
 * Tests buildRelationshipMap, which reads a parsed report into three lists (table occurrences,
 * relationships and file references) and answers lookups over them. A small UTF-16 report fixes
 * the reading rules: document order, exact "True" for flags, counted join predicates and defaults
 * for missing parts. The lookup tests fix how links and base tables are matched. Degenerate inputs
 * must give empty maps. When sample reports are present, every real report must build with counts
 * matching XPath queries.
 */
#include "common/testpaths.h"
#include "graph/relationshipmapbuilder.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>

using namespace vantrel;

namespace {

// Runs the text through test::utf16leWithBom before parsing, to match the report's UTF-16
// declaration. A parse failure is reported, and an empty document is returned so the test can go
// on.
XmlDocument parseUtf16(const QByteArray &utf8)
{
    auto result = XmlDocument::parse(test::utf16leWithBom(utf8));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

// Occurrences with and without a file reference, relationships with every
// flag spelling that matters, and file references that share a link. The
// layout's Table element must not be taken for an occurrence.
const char *kReport = R"(<?xml version="1.0" encoding="UTF-16"?>
<FMPReport type="Report" version="19.0">
<File name="Orders.fmp12">
<RelationshipGraph>
	<TableList>
		<Table id="1" baseTableId="129" baseTable="Orders" name="Orders"/>
		<Table id="2" baseTable="Customers" name="Customers">
			<FileReference id="7" name="SalesRef"/>
		</Table>
		<Table id="3" baseTable="Customers" name="Customers Local"/>
		<Table id="4" baseTable="Customers" name="Customers 2">
			<FileReference id="7" name="SalesRef"/>
		</Table>
		<Table id="5" baseTable="Customers" name="customers lower"/>
	</TableList>
	<RelationshipList>
		<Relationship id="1">
			<LeftTable cascadeCreate="True" cascadeDelete="true" name="Orders">
				<SortList Maintain="True" value="False"/>
			</LeftTable>
			<RightTable cascadeCreate="False" cascadeDelete="True" name="Customers">
				<SortList Maintain="True" value="True"><Sort type="Ascending"/></SortList>
			</RightTable>
			<JoinPredicateList>
				<JoinPredicate type="Equal"/>
				<JoinPredicate type="Equal"/>
				<JoinPredicate type="GreaterThan"/>
			</JoinPredicateList>
		</Relationship>
		<Relationship id="2">
			<LeftTable name="Customers Local"/>
			<RightTable name="Orders"/>
		</Relationship>
		<Relationship id="3">
			<LeftTable cascadeCreate="True" name="Orders">
				<SortList value="TRUE"/>
			</LeftTable>
			<JoinPredicateList><JoinPredicate type="Equal"/></JoinPredicateList>
		</Relationship>
	</RelationshipList>
</RelationshipGraph>
<LayoutCatalog>
	<Layout id="1" name="Orders"><Table id="1" name="Orders"/></Layout>
</LayoutCatalog>
<ExternalDataSourcesCatalog>
	<FileReference id="7" link="Sales_fmp12.xml" pathList="file:Sales" name="SalesRef"/>
	<FileReference id="8" link=".//Sales_fmp12.xml" pathList="file:Sales" name="Prefixed"/>
	<FileReference id="9" link="sales_fmp12.xml" pathList="file:sales" name="LowerCase"/>
	<FileReference id="10" link="Sales_fmp12.xml" name="SalesAgain"/>
	<FileReference id="11" name="NoLink"/>
</ExternalDataSourcesCatalog>
</File>
</FMPReport>)";

} // namespace

TEST(RelationshipMap, BuildsOccurrencesRelationshipsAndReferencesInDocumentOrder)
{
    const auto map = buildRelationshipMap(parseUtf16(kReport));

    // Five occurrences: the Table inside the layout is not counted. The first has no FileReference
    // child, so both reference fields stay empty, while the second takes name and id from its
    // child.
    ASSERT_EQ(map->tableOccurrenceMapArray.size(), 5);
    const TableOccurrenceMapItem &orders = map->tableOccurrenceMapArray[0];
    EXPECT_EQ(orders.toName, QStringLiteral("Orders"));
    EXPECT_EQ(orders.baseTable, QStringLiteral("Orders"));
    EXPECT_TRUE(orders.fileRef.isEmpty());
    EXPECT_TRUE(orders.fileRefID.isEmpty());
    const TableOccurrenceMapItem &remote = map->tableOccurrenceMapArray[1];
    EXPECT_EQ(remote.toName, QStringLiteral("Customers"));
    EXPECT_EQ(remote.fileRef, QStringLiteral("SalesRef"));
    EXPECT_EQ(remote.fileRefID, QStringLiteral("7"));

    ASSERT_EQ(map->relationshipMapArray.size(), 3);
    // The sort flag comes from the SortList value attribute alone: the left SortList has
    // Maintain="True" but value="False", so leftSort is false. predicateCount counts JoinPredicate
    // children whatever their type, 3 here.
    const RelationshipMapItem &first = map->relationshipMapArray[0];
    EXPECT_EQ(first.leftTOName, QStringLiteral("Orders"));
    EXPECT_TRUE(first.leftCreate);
    EXPECT_FALSE(first.leftDelete); // "true" is not "True"
    EXPECT_FALSE(first.leftSort);
    EXPECT_EQ(first.rightTOName, QStringLiteral("Customers"));
    EXPECT_FALSE(first.rightCreate);
    EXPECT_TRUE(first.rightDelete);
    EXPECT_TRUE(first.rightSort);
    EXPECT_EQ(first.predicateCount, 3);

    // Bare LeftTable and RightTable with no predicate list give every flag false and a count of
    // zero.
    const RelationshipMapItem &bare = map->relationshipMapArray[1];
    EXPECT_EQ(bare.leftTOName, QStringLiteral("Customers Local"));
    EXPECT_EQ(bare.rightTOName, QStringLiteral("Orders"));
    EXPECT_FALSE(bare.leftCreate || bare.leftDelete || bare.leftSort);
    EXPECT_FALSE(bare.rightCreate || bare.rightDelete || bare.rightSort);
    EXPECT_EQ(bare.predicateCount, 0);

    // A missing right side keeps every default of that side.
    const RelationshipMapItem &oneSided = map->relationshipMapArray[2];
    EXPECT_TRUE(oneSided.leftCreate);
    EXPECT_FALSE(oneSided.leftSort); // "TRUE" is not "True"
    EXPECT_TRUE(oneSided.rightTOName.isEmpty());
    EXPECT_FALSE(oneSided.rightCreate || oneSided.rightDelete || oneSided.rightSort);
    EXPECT_EQ(oneSided.predicateCount, 1);

    // All five references are kept in document order, including one sharing SalesRef's link and
    // one with no link, whose missing attributes read as empty.
    ASSERT_EQ(map->fileReferenceMapArray.size(), 5);
    const FileReferenceMapItem &reference = map->fileReferenceMapArray[0];
    EXPECT_EQ(reference.name, QStringLiteral("SalesRef"));
    EXPECT_EQ(reference.link, QStringLiteral("Sales_fmp12.xml"));
    EXPECT_EQ(reference.id, QStringLiteral("7"));
    EXPECT_EQ(reference.pathList, QStringLiteral("file:Sales"));
    EXPECT_TRUE(map->fileReferenceMapArray[4].link.isEmpty());
    EXPECT_TRUE(map->fileReferenceMapArray[4].pathList.isEmpty());
}

TEST(RelationshipMap, LookUps)
{
    const auto map = buildRelationshipMap(parseUtf16(kReport));

    // The link is compared as ".//" + the reference's bare report name, exactly.
    EXPECT_EQ(map->findFileReferences(QStringLiteral(".//Sales_fmp12.xml")),
              (QStringList{QStringLiteral("SalesRef"), QStringLiteral("SalesAgain")}));
    EXPECT_TRUE(map->findFileReferences(QStringLiteral("Sales_fmp12.xml")).isEmpty());
    // Prefixed's link already starts with ".//", so only the doubled prefix finds it. LowerCase is
    // never found because its case differs. Matches come back in document order.
    EXPECT_EQ(map->findFileReferences(QStringLiteral(".//.//Sales_fmp12.xml")), QStringList{QStringLiteral("Prefixed")});
    EXPECT_TRUE(map->findFileReferences(QStringLiteral(".//Other_fmp12.xml")).isEmpty());

    // Occurrences match by base table and by reference name. An empty reference name matches only
    // occurrences without a FileReference, so Customers and Customers 2 are found only under
    // SalesRef.
    EXPECT_EQ(map->findTableOccurrences(QStringLiteral("Customers"), QString()),
              (QStringList{QStringLiteral("Customers Local"), QStringLiteral("customers lower")}));
    EXPECT_EQ(map->findTableOccurrences(QStringLiteral("Customers"), QStringLiteral("SalesRef")),
              (QStringList{QStringLiteral("Customers"), QStringLiteral("Customers 2")}));
    // The base table name compares case-sensitively, and no Orders occurrence lies under SalesRef.
    EXPECT_TRUE(map->findTableOccurrences(QStringLiteral("customers"), QString()).isEmpty());
    EXPECT_TRUE(map->findTableOccurrences(QStringLiteral("Orders"), QStringLiteral("SalesRef")).isEmpty());
}

TEST(RelationshipMap, ReportWithoutGraphOrSourcesGivesEmptyLists)
{
    // A report with no graph or catalog, a default-constructed document and emptyRelationshipMap()
    // must all give a non-null map with three empty lists, and lookups on it find nothing.
    const auto fromEmptyReport = buildRelationshipMap(parseUtf16(R"(<FMPReport type="Report"><File name="A"/></FMPReport>)"));
    const auto fromNull = buildRelationshipMap(XmlDocument());
    for (const auto &map : {fromEmptyReport, fromNull, emptyRelationshipMap()}) {
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->tableOccurrenceMapArray.isEmpty());
        EXPECT_TRUE(map->relationshipMapArray.isEmpty());
        EXPECT_TRUE(map->fileReferenceMapArray.isEmpty());
        EXPECT_TRUE(map->findFileReferences(QStringLiteral(".//A_fmp12.xml")).isEmpty());
        EXPECT_TRUE(map->findTableOccurrences(QStringLiteral("A"), QString()).isEmpty());
    }
}

TEST(RelationshipMap, RealReportWithGraphAndSources)
{
    // Needs the sample reports under test::ddrSamplesDir(). The file's bytes are parsed as read,
    // with no re-encoding.
    VANTREL_REQUIRE_DDR_SAMPLES();
    QFile file(test::ddrSamplesDir() + QStringLiteral("/fmpvc/test_2/fmp_ddr/Movies_fmp12.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto parsed = XmlDocument::parse(file.readAll());
    ASSERT_TRUE(parsed.ok());
    const auto map = buildRelationshipMap(*parsed.document);

    QStringList occurrences;
    for (const auto &item : map->tableOccurrenceMapArray)
        occurrences << item.toName + QLatin1Char('/') + item.baseTable + QLatin1Char('/') + item.fileRef;
    // Each occurrence is written as name/base table/reference, in document order; an empty last
    // part means no file reference.
    EXPECT_EQ(occurrences, (QStringList{QStringLiteral("Actors/Actors/"), QStringLiteral("Roles/Roles/"),
                                        QStringLiteral("Movies/Movies/")}));
    ASSERT_EQ(map->relationshipMapArray.size(), 2);
    EXPECT_EQ(map->relationshipMapArray[0].leftTOName, QStringLiteral("Roles"));
    EXPECT_EQ(map->relationshipMapArray[0].rightTOName, QStringLiteral("Movies"));
    EXPECT_EQ(map->relationshipMapArray[0].predicateCount, 1);
    EXPECT_FALSE(map->relationshipMapArray[0].leftSort);
    EXPECT_EQ(map->relationshipMapArray[1].rightTOName, QStringLiteral("Actors"));
    ASSERT_EQ(map->fileReferenceMapArray.size(), 2);
    EXPECT_EQ(map->fileReferenceMapArray[0].name, QStringLiteral("FMServerSample"));
    EXPECT_EQ(map->fileReferenceMapArray[0].pathList, QStringLiteral("fmnet:/10.0.1.1/FMServer_Sample.fmp12"));
    EXPECT_EQ(map->fileReferenceMapArray[1].id, QStringLiteral("2"));
    EXPECT_EQ(map->findTableOccurrences(QStringLiteral("Movies"), QString()), QStringList{QStringLiteral("Movies")});
}

TEST(RelationshipMap, EveryRealReportBuilds)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Walks every .xml file below the samples folder recursively, skipping names ending in
    // Summary.xml.
    QDirIterator it(test::ddrSamplesDir(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int reports = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral("Summary.xml")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto parsed = XmlDocument::parse(file.readAll());
        ASSERT_TRUE(parsed.ok()) << path.toStdString();
        const auto map = buildRelationshipMap(*parsed.document);
        const XmlNode root = parsed.document->node();
        // The builder must yield one occurrence per Table under RelationshipGraph/TableList and
        // one item per Relationship, neither dropping nor adding any. Every relationship in the
        // samples must have both side names.
        EXPECT_EQ(map->tableOccurrenceMapArray.size(), xpathNodes(root, "//RelationshipGraph/TableList/Table").size())
            << path.toStdString();
        EXPECT_EQ(map->relationshipMapArray.size(), xpathNodes(root, "//RelationshipList/Relationship").size())
            << path.toStdString();
        for (const auto &relationship : map->relationshipMapArray) {
            EXPECT_FALSE(relationship.leftTOName.isEmpty());
            EXPECT_FALSE(relationship.rightTOName.isEmpty());
        }
        ++reports;
    }
    // At least ten reports must have been read, so an emptied or misplaced samples folder fails
    // instead of passing vacuously.
    EXPECT_GE(reports, 10);
}
