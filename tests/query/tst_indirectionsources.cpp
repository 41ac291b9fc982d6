/*
 * Checks the indirection sources list, which gathers calculations and script steps that pick a
 * layout, script, object, field or file through a calculation or variable. Controllers are built
 * from one or more in-memory copies of kReport, which holds one hit and one near miss for each
 * finder. The tests compare reference counts per category, the flat per-file list, the aggregate
 * list over several files, the per-category XPath finders, and the single tree walk against those
 * finders on fixtures and real exports.
 */
#include "catalogfixture.h"
#include "common/loadedddr.h"
#include "query/calculations/indirectionsources.h"
#include "query/querycontroller.h"

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;

namespace {

// One hit and one near miss per finder.
const QByteArray kReport = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report">
<File name="Ind.fmp12">
<BaseTableCatalog>
	<BaseTable id="1" name="T">
		<FieldCatalog>
			<Field id="1" dataType="Text" fieldType="Calculated" name="Calls">
				<Calculation><![CDATA[Evaluate ( Evaluate ( "1" ) ) & HoleFeldwert ( "x" ) & getfield ( "y" )]]></Calculation>
				<DisplayCalculation>
					<Chunk type="FunctionRef">Evaluate</Chunk>
					<Chunk type="NoRef"> ( </Chunk>
					<Chunk type="FunctionRef">Evaluate</Chunk>
					<Chunk type="FunctionRef">HoleFeldwert</Chunk>
					<Chunk type="FunctionRef">getfield</Chunk>
					<Chunk type="NoRef">Evaluate</Chunk>
					<Chunk type="CustomFunctionRef">ExecuteSQL</Chunk>
					<Chunk type="FunctionRef">レイアウト名</Chunk>
				</DisplayCalculation>
			</Field>
		</FieldCatalog>
	</BaseTable>
</BaseTableCatalog>
<RelationshipGraph>
	<TableList>
		<Table id="9" name="Remote" baseTable="R">
			<FileReference id="3" name="Other" pathList="$notACatalogEntry"/>
		</Table>
	</TableList>
</RelationshipGraph>
<ScriptCatalog>
	<Script id="1" name="Navigate">
		<StepList>
			<Step enable="True" id="6" name="Go to Layout">
				<LayoutDestination value="LayoutNameByCalc"/>
				<Layout><Calculation><![CDATA[$name]]></Calculation></Layout>
			</Step>
			<Step enable="True" id="6" name="Go to Layout">
				<LayoutDestination value="SelectedLayout"/>
				<Layout id="1" name="Home"/>
			</Step>
			<Step enable="True" id="122" name="New Window">
				<LayoutDestination value="LayoutNumberByCalc"/>
			</Step>
			<Step enable="True" id="1" name="Perform Script">
				<Calculation><![CDATA[$script]]></Calculation>
			</Step>
			<Step enable="True" id="1" name="Perform Script">
				<Script id="2" name="Named"/>
			</Step>
			<Step enable="False" id="145" name="Go to Object">
				<ObjectName>
					<Calculation><![CDATA[Evaluate ( $o )]]></Calculation>
					<DisplayCalculation><Chunk type="FunctionRef">Evaluate</Chunk></DisplayCalculation>
				</ObjectName>
			</Step>
			<Step enable="True" id="145" name="Go to Object"/>
			<Step enable="True" id="131" name="Insert File">
				<UniversalPathList type="Reference">$file</UniversalPathList>
			</Step>
			<Step enable="True" id="131" name="Insert File">
				<UniversalPathList type="Reference">file:fixed.pdf</UniversalPathList>
			</Step>
			<Step enable="False" id="131" name="Insert File">
				<UniversalPathList type="Reference">$off</UniversalPathList>
			</Step>
		</StepList>
	</Script>
</ScriptCatalog>
<ExternalDataSourcesCatalog>
	<FileReference id="3" name="Other" pathList="$path" link="Other_fmp12.xml"/>
	<FileReference id="4" name="Fixed" pathList="file:Fixed" link="Fixed_fmp12.xml"/>
</ExternalDataSourcesCatalog>
</File>
</FMPReport>
)";

// Every copy has the same name and text; only the third value, 1000 - i, differs, so each copy
// gets a distinct one.
QueryControllerPtr indirectionController(int copies)
{
    QList<test::InMemoryFile> files;
    for (int i = 0; i < copies; ++i)
        files.append({ QStringLiteral("Ind.fmp12"), kReport, 1000 - i });
    return test::controllerForReports(files);
}

// Document nodes in filesLargestFirst order, the order the other lists are compared against.
XmlNodeList documents(const QueryControllerPtr &controller)
{
    XmlNodeList nodes;
    for (const XMLFileDataPtr &file : controller->filesLargestFirst())
        nodes.append(file->xmlDocument->node());
    return nodes;
}

// Reads the reference count of the first item with that name; -1 means no such item, so it never
// matches an expected count of zero or more.
int countOf(const BrowserItemList &list, const char *name)
{
    for (const BrowserItemPtr &item : list) {
        if (item->name == QString::fromUtf8(name))
            return item->detailData.value(QStringLiteral("FIELDREFERENCES_ReferenceCount")).toInt();
    }
    return -1;
}

void expectSameHits(const XmlNode &fileNode, const QString &label)
{
    // The walk returns one node list per category, in the same order as indirectionCategories, so
    // lists can be compared by index.
    const QList<XmlNodeList> walked = indirectionHitsByWalk(fileNode);
    const QList<IndirectionCategory> &categories = indirectionCategories();
    ASSERT_EQ(walked.size(), categories.size());
    for (qsizetype i = 0; i < categories.size(); ++i)
        EXPECT_EQ(walked.at(i), indirectionHitsByXPath(fileNode, categories.at(i)))
            << label.toStdString() << ": " << categories.at(i).key;
}

} // namespace

TEST(IndirectionSources, OneFileGivesFortyItemsWithOneHitPerFinder)
{
    const QueryControllerPtr controller = indirectionController(1);
    const BrowserItemList list
        = controller->childrenForBrowserItem(documents(controller).first(), Q::indirectionSources);
    // Forty items: the categories, then a final All Indirection Sources item.
    ASSERT_EQ(list.size(), 40);
    EXPECT_EQ(list.first()->name, QStringLiteral("Function: Evaluate()"));
    EXPECT_EQ(list.at(37)->name, QStringLiteral("External Data Source (by variable)"));
    EXPECT_EQ(list.at(37)->code, Q::fileReference);
    EXPECT_EQ(list.at(38)->code, Q::standardStep);
    EXPECT_EQ(list.last()->name, QStringLiteral("All Indirection Sources"));

    // Two calls in one calculation plus one inside a disabled step.
    EXPECT_EQ(countOf(list, "Function: Evaluate()"), 3);
    EXPECT_EQ(countOf(list, "Function: GetField()"), 1);
    // The fixture writes ExecuteSQL only as a CustomFunctionRef chunk, and that is expected to
    // count zero.
    EXPECT_EQ(countOf(list, "Function: ExecuteSQL()"), 0);
    EXPECT_EQ(countOf(list, "Function: Get(LayoutName)"), 1);
    // Only the LayoutNameByCalc step counts; the SelectedLayout step is the near miss.
    EXPECT_EQ(countOf(list, "Script Step: Go To Layout (by name)"), 1);
    EXPECT_EQ(countOf(list, "Script Step: Go To Layout (by number)"), 0);
    // The New Window step with LayoutNumberByCalc counts under New Window, not under Go To Layout
    // by number.
    EXPECT_EQ(countOf(list, "Script Step: New Window with Layout (by number)"), 1);
    EXPECT_EQ(countOf(list, "Script Step: Perform Script (by name)"), 1);
    // The disabled Go to Object step with an ObjectName counts; the empty enabled one does not.
    EXPECT_EQ(countOf(list, "Script Step: Go To Object"), 1);
    // Only the catalog FileReference with pathList $path counts; file:Fixed and the relationship
    // graph's table reference do not.
    EXPECT_EQ(countOf(list, "External Data Source (by variable)"), 1);
    // Only the enabled Insert File with $file counts; the fixed path and the disabled $off step do
    // not.
    EXPECT_EQ(countOf(list, "External File Reference (by variable)"), 1);
    // The sum of the category counts: 3 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 = 11.
    EXPECT_EQ(countOf(list, "All Indirection Sources"), 11);

    int sum = 0;
    // Category items have no node, and each of their places must also appear in the final All
    // list.
    for (qsizetype i = 0; i < 39; ++i) {
        EXPECT_TRUE(list.at(i)->detailsPulled);
        EXPECT_TRUE(list.at(i)->xmlNode.isNull());
        sum += list.at(i)->children.size();
        for (const BrowserItemPtr &place : list.at(i)->children) {
            // A single-file list leaves out the file name detail that the aggregate list adds.
            EXPECT_FALSE(place->detailData.contains(QStringLiteral("AGGREGATE_FileName")));
            EXPECT_TRUE(list.last()->children.contains(place));
        }
    }
    // With each place found in All, equal sizes mean All holds each category hit once.
    EXPECT_EQ(sum, list.last()->children.size());
    // Both Evaluate places of the one calculation name its field.
    const BrowserItemList &evaluate = list.first()->children;
    EXPECT_EQ(evaluate.at(0)->xmlNode, evaluate.at(1)->xmlNode);
    EXPECT_EQ(evaluate.at(0)->name, QStringLiteral("Calls"));
}

TEST(IndirectionSources, SeveralFilesKeepTheirPlacesApartInInputOrder)
{
    const QueryControllerPtr controller = indirectionController(2);
    const XmlNodeList nodes = documents(controller);
    const BrowserItemList list = controller->buildAggregateBrowserItemList(Q::indirectionSources_AGGREGATE);
    ASSERT_EQ(list.size(), 40);
    const BrowserItemList &evaluate = list.first()->children;
    // Three Evaluate hits per copy, two copies.
    ASSERT_EQ(evaluate.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // i / 3 maps places 0 to 2 to the first document and places 3 to 5 to the second, so each
        // file's places stay together in input order.
        EXPECT_EQ(evaluate.at(i)->xmlNode.documentIdentity(), nodes.at(i / 3).documentIdentity());
        EXPECT_EQ(evaluate.at(i)->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Ind.fmp12"));
    }
    // Twice the single-file total of 11.
    EXPECT_EQ(countOf(list, "All Indirection Sources"), 22);

    // With no documents the list still has all forty items, each with a count of "0".
    const BrowserItemList none = controller->calculations().generateIndirectionSourcesList({});
    ASSERT_EQ(none.size(), 40);
    for (const BrowserItemPtr &item : none)
        EXPECT_EQ(item->detailData.value(QStringLiteral("FIELDREFERENCES_ReferenceCount")), QStringLiteral("0"));
}

TEST(IndirectionSources, XPathFindersGiveTheListsPlaces)
{
    const QueryControllerPtr controller = indirectionController(1);
    const XmlNode file = documents(controller).first();
    const BrowserItemList list = controller->calculations().generateIndirectionSourcesList({ file });
    const QList<IndirectionCategory> &categories = indirectionCategories();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        // Each category's finder is looked up by its key and must give the same nodes in the same
        // order as that category's item in the list.
        const BrowserItemList found = controller->calculations().findIndirectionSourcesForCategory(
            file, QString::fromUtf8(categories.at(i).key));
        ASSERT_EQ(found.size(), list.at(i)->children.size()) << categories.at(i).key;
        for (qsizetype j = 0; j < found.size(); ++j)
            EXPECT_EQ(found.at(j)->xmlNode, list.at(i)->children.at(j)->xmlNode);
    }
    // An unknown key gives an empty list.
    EXPECT_TRUE(
        controller->calculations().findIndirectionSourcesForCategory(file, QStringLiteral("noSuchItem")).isEmpty());
}

// The walk routes exactly the nodes each category's XPath finds, in the same
// order, on the fixtures and on every real export.
TEST(IndirectionSources, WalkAndXPathFindTheSameNodes)
{
    // The in-memory report comes first, then the two fixtures, then every real sample summary.
    expectSameHits(documents(indirectionController(1)).first(), QStringLiteral("in-memory report"));
    QStringList summaries = { test::fixturePath(QStringLiteral("calculations/Summary.xml")),
        test::fixturePath(QStringLiteral("catalogs/Summary.xml")) };
    summaries.append(test::realSampleSummaries());
    for (const QString &summary : std::as_const(summaries)) {
        const QueryControllerPtr controller = test::loadDDRIntoController(summary);
        for (const XMLFileDataPtr &file : controller->filesLargestFirst())
            expectSameHits(file->xmlDocument->node(), summary + QLatin1Char(':') + file->fileName);
    }
}
