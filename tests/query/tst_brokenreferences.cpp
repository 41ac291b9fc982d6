/*
 * Checks the broken-references report: eleven categories, each listing elements that hold a
 * missing-reference marker, an empty field or layout reference, or a missing context or backing
 * table occurrence. There are two inline reports. In the English one, each kind of problem sits
 * beside a near miss that must not be listed. In the German one, its own markers count and English
 * markers are plain text. The tests build controllers from these in-memory files and compare the
 * one-file and aggregate forms, including empty input. They also check that the tree walk and the
 * XPath searches find the same candidates, on the fixtures and on real exports. The helpers look
 * up a category by title and list the names of its finds.
 */
#include "catalogfixture.h"
#include "model/elementkinds.h"
#include "query/references/brokenreferencecandidates.h"
#include "query/querycontroller.h"

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;

namespace {

// Every kind of broken reference once, each beside a near miss that must not
// be listed. Step names tell which is which.
const QByteArray kEnglish = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report">
<File name="Broken.fmp12">
<BaseTableCatalog>
	<BaseTable id="1" name="T">
		<FieldCatalog>
			<Field id="1" dataType="Text" fieldType="Calculated" name="NoContext">
				<Calculation table=""><![CDATA[1]]></Calculation>
			</Field>
			<Field id="2" dataType="Text" fieldType="Calculated" name="WithContext">
				<Calculation table="T"><![CDATA[1]]></Calculation>
			</Field>
			<Field id="3" dataType="Text" fieldType="Normal" name="ValidatedNoContext">
				<Validation><Calculation table=""><![CDATA[1]]></Calculation></Validation>
			</Field>
			<Field id="4" dataType="Text" fieldType="Normal" name="SwitchedOff">
				<AutoEnter calculation="False"><Calculation><![CDATA[<Field Missing>]]></Calculation></AutoEnter>
			</Field>
			<Field id="5" dataType="Text" fieldType="Normal" name="LookupBroken">
				<AutoEnter lookup="True"><Lookup><Field table="" id="0" name=""/></Lookup></AutoEnter>
			</Field>
			<Field id="6" dataType="Text" fieldType="Normal" name="LookupOff">
				<AutoEnter lookup="False"><Lookup><Field table="" id="7" name=""/></Lookup></AutoEnter>
			</Field>
		</FieldCatalog>
	</BaseTable>
</BaseTableCatalog>
<ValueListCatalog>
	<ValueList id="1" name="GoneSource"><Source value="External"/><External><ValueList id="0" name=""/></External></ValueList>
	<ValueList id="2" name="NoSource"><Source value="External"/><External><FileReference id="1" name="F"/></External></ValueList>
	<ValueList id="3" name="GoodSource"><Source value="External"/><External><ValueList id="9" name="Remote"/></External></ValueList>
	<ValueList id="4" name="FedFromElsewhere"><Source value="Custom"/><Field table="" id="5" name=""/></ValueList>
</ValueListCatalog>
<LayoutCatalog>
	<Layout id="1" name="Orphan"><Table id="0" name=""/>
		<Object type="Text"><Text>Width 5"</Text><HideCondition><Calculation><![CDATA[<Function Missing>]]></Calculation></HideCondition></Object>
		<Object type="Button"><Text>He said "</Text><Calculation><![CDATA["<File Missing>"]]></Calculation></Object>
	</Layout>
	<Group name="Folder"><Layout id="2" name="FolderOrphan"><Table id="0" name=""/></Layout></Group>
	<Layout id="3" name="Backed"><Table id="1" name="T"/></Layout>
</LayoutCatalog>
<ScriptCatalog>
	<Script id="1" name="S">
		<StepList>
			<Step enable="True" id="76" name="SetFieldMissing"><Calculation><![CDATA[<Field Missing> & 1]]></Calculation></Step>
			<Step enable="False" id="76" name="DisabledMissing"><Calculation><![CDATA[<Field Missing>]]></Calculation></Step>
			<Step enable="True" id="76" name="CommentOnly"><Calculation><![CDATA[1 /* <Field Missing> */]]></Calculation></Step>
			<Step enable="True" id="76" name="QuotedOnly"><Calculation><![CDATA["a \" <Field Missing>"]]></Calculation></Step>
			<Step enable="True" id="76" name="FieldAndTable"><Calculation><![CDATA[<Field Missing> & <Table Missing>]]></Calculation></Step>
			<Step enable="True" id="76" name="Unknown"><Calculation><![CDATA[<unknown>]]></Calculation></Step>
			<Step enable="True" id="0" name="Plugin">
				<StepText>&lt;Unknown external script step from missing plug-in Foo&gt;</StepText>
			</Step>
			<Step enable="True" id="76" name="TwoEmptyFields"><Field table="" id="5" name=""/><Field table="" id="6" name=""/></Step>
			<Step enable="True" id="76" name="ZeroIdField"><Field table="" id="0" name=""/></Step>
			<Step enable="False" id="76" name="DisabledEmptyField"><Field table="" id="5" name=""/></Step>
			<Step enable="True" id="6" name="EmptyLayout"><Layout id="0" name=""/></Step>
			<Step enable="True" id="6" name="LayoutByCalc"><Layout id="0" name=""><Calculation><![CDATA[$name]]></Calculation></Layout></Step>
		</StepList>
	</Script>
</ScriptCatalog>
<PrivilegesCatalog><PrivilegeSet id="1" name="[Full Access]"/></PrivilegesCatalog>
</File>
</FMPReport>
)";

// A German report: its own placeholders count, English ones are plain text.
const QByteArray kGerman = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report">
<File name="Kaputt.fmp12">
<ScriptCatalog>
	<Script id="1" name="S">
		<StepList>
			<Step enable="True" id="76" name="FeldFehlt"><Calculation><![CDATA[<Feld nicht vorhanden>]]></Calculation></Step>
			<Step enable="True" id="76" name="EnglishMarker"><Calculation><![CDATA[<Field Missing>]]></Calculation></Step>
		</StepList>
	</Script>
</ScriptCatalog>
<PrivilegesCatalog><PrivilegeSet id="1" name="[Voller Zugriff]"/></PrivilegesCatalog>
</File>
</FMPReport>
)";

// The third value of each in-memory file orders the reports, larger first. The English report is
// given 10 and the German one 5, which puts English first.
QueryControllerPtr controllerFor(const QList<test::InMemoryFile> &files) { return test::controllerForReports(files); }

// The root node of each loaded report in largest-first order. first() is therefore the largest
// report and last() the smallest.
XmlNodeList documents(const QueryControllerPtr &controller)
{
    XmlNodeList nodes;
    for (const XMLFileDataPtr &file : controller->filesLargestFirst())
        nodes.append(file->xmlDocument->node());
    return nodes;
}

// Matches the title exactly and returns nullptr when no category has it. Callers that dereference
// the result must ASSERT on it first.
BrowserItemPtr category(const BrowserItemList &list, const char *title)
{
    for (const BrowserItemPtr &item : list) {
        if (item->name == QString::fromUtf8(title))
            return item;
    }
    return nullptr;
}

// The names of a category's finds; none for "No Found Items".
QStringList found(const BrowserItemList &list, const char *title)
{
    const BrowserItemPtr item = category(list, title);
    // A missing category gives a one-entry sentinel list, so EXPECT_EQ prints a readable mismatch
    // instead of crashing. Test 447 relies on this.
    if (!item)
        return { QStringLiteral("NO SUCH CATEGORY") };
    QStringList names;
    for (const BrowserItemPtr &child : item->children) {
        if (child->code != Q::nothingfoundindicator)
            names.append(xpathFirstStringValue(child->xmlNode, "./@name"));
    }
    return names;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

} // namespace

TEST(BrokenReferences, OneFileFindsEachKindAndSkipsItsNearMiss)
{
    const QueryControllerPtr controller = controllerFor({ { QStringLiteral("Broken.fmp12"), kEnglish, 10 } });
    const XmlNode file = documents(controller).first();
    // The one-file form is requested through the dispatcher on the report's root node with the
    // brokenReferences code.
    const BrowserItemList list = controller->childrenForBrowserItem(file, Q::brokenReferences);
    // There are always eleven categories, even for empty input, as test 464 also shows.
    ASSERT_EQ(list.size(), 11);

    // Each row gives a title and the names listed under it. Near misses must stay out: a disabled
    // step, a marker inside a comment or quoted text, an auto-enter or lookup that is switched
    // off, a valid external source, a field with a context, and a backed layout. TwoEmptyFields
    // holds two empty fields but is listed once.
    const struct {
        const char *title;
        QStringList expected;
    } cases[] = {
        { "<Function Missing>", names({ "" }) }, // the hidden text object; its inch mark opens no quote
        { "<Field Missing>", names({ "SetFieldMissing", "FieldAndTable" }) },
        { "<File Missing>", {} }, // a quote in the button's label closes nothing in its calculation
        { "<Table Missing>", names({ "FieldAndTable" }) },
        { "<unknown>", names({ "Unknown" }) },
        { "<Unknown external script step from missing plug-in", names({ "Plugin" }) },
        { "Empty Field Reference", names({ "LookupBroken", "TwoEmptyFields" }) },
        { "Empty Layout Reference", names({ "EmptyLayout" }) },
        { "Missing External Value List", names({ "GoneSource", "NoSource" }) },
        { "Calculation Context From Missing Table Occurrence", names({ "NoContext", "ValidatedNoContext" }) },
        { "Layout Missing Backing Table Occurrence", names({ "Orphan", "FolderOrphan" }) },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(found(list, row.title), row.expected);
        const BrowserItemPtr item = category(list, row.title);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->code, Q::brokenReference);
        EXPECT_EQ(item->xmlNode, file);
        EXPECT_TRUE(item->detailsPulled);
        // The only detail is the appearance count, kept as a string equal to the number of finds.
        // It is "0" for the empty File Missing row.
        EXPECT_EQ(item->detailData.size(), 1);
        EXPECT_EQ(
            item->detailData.value(QStringLiteral("GLOBALVARIABLE_Appearances")), QString::number(row.expected.size()));
        // A category with no finds still has exactly one child, the "No Found Items" entry.
        if (row.expected.isEmpty()) {
            ASSERT_EQ(item->children.size(), 1);
            EXPECT_EQ(item->children.first()->name, QStringLiteral("No Found Items"));
        }
        // The one-file form never stamps file names on its finds.
        for (const BrowserItemPtr &child : item->children)
            EXPECT_FALSE(child->detailData.contains(QStringLiteral("AGGREGATE_FileName")));
    }

    // Owners are typed by their own node; the field and layout finds carry
    // the facts of their own lists.
    const BrowserItemPtr steps = category(list, "<Field Missing>");
    // A step find takes its code from its own node, through queryTypeForNode, not from the
    // category.
    EXPECT_EQ(steps->children.first()->code, queryTypeForNode(steps->children.first()->xmlNode));
    const BrowserItemPtr fields = category(list, "Calculation Context From Missing Table Occurrence");
    EXPECT_EQ(fields->children.first()->code, Q::tableFieldCalculation);
    // Field finds are coded tableFieldCalculation and come with their own list's detail data,
    // which is non-empty.
    EXPECT_FALSE(fields->children.first()->detailData.isEmpty());
    EXPECT_EQ(category(list, "Layout Missing Backing Table Occurrence")->children.first()->code, Q::layout);
}

TEST(BrokenReferences, SeveralFilesAreSearchedEachInItsOwnLanguage)
{
    // The English file is the larger, so it comes first and names the titles.
    const QueryControllerPtr controller = controllerFor(
        { { QStringLiteral("Kaputt.fmp12"), kGerman, 5 }, { QStringLiteral("Broken.fmp12"), kEnglish, 10 } });
    // The aggregate over two reports still gives eleven categories. Their titles come from the
    // English report, because it is the larger one and comes first.
    const BrowserItemList list = controller->buildAggregateBrowserItemList(Q::brokenReferences_AGGREGATE);
    ASSERT_EQ(list.size(), 11);
    // Finds of one kind are merged across reports, larger report first. The German marker lands
    // under the English title, and the German report's English marker is not found.
    EXPECT_EQ(found(list, "<Field Missing>"), names({ "SetFieldMissing", "FieldAndTable", "FeldFehlt" }));
    for (const BrowserItemPtr &item : list) {
        EXPECT_EQ(item->code, Q::brokenReference_AGGREGATE);
        EXPECT_TRUE(item->xmlNode.isNull());
    }
    const BrowserItemList &children = category(list, "<Field Missing>")->children;
    // Find 0 comes from Broken and find 2 from Kaputt. Each aggregate find is stamped with its own
    // report's name.
    EXPECT_EQ(children.at(0)->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Broken.fmp12"));
    EXPECT_EQ(children.at(2)->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Kaputt.fmp12"));
    EXPECT_EQ(category(list, "Layout Missing Backing Table Occurrence")
                  ->children.first()
                  ->detailData.value(QStringLiteral("AGGREGATE_FileName")),
        QStringLiteral("Broken.fmp12"));

    // The German file alone is titled and searched in German only.
    const BrowserItemList german
        = controller->references().buildBrowserItemListForBrokenReferences({ documents(controller).last() });
    EXPECT_EQ(found(german, "<Feld nicht vorhanden>"), names({ "FeldFehlt" }));
    // The English title does not appear at all, so found() returns its sentinel.
    EXPECT_EQ(found(german, "<Field Missing>"), names({ "NO SUCH CATEGORY" }));
}

TEST(BrokenReferences, AllFilesWithOneDocumentGiveTheOneFileForm)
{
    const QueryControllerPtr controller = controllerFor({ { QStringLiteral("Broken.fmp12"), kEnglish, 10 } });
    auto withoutReport = XMLFileData::create();
    withoutReport->fileName = QStringLiteral("Gone.fmp12");
    // A file without a report does not count as a document. The aggregate below therefore sees one
    // document and falls back to the one-file form.
    controller->appendXMLFileData(withoutReport);
    const BrowserItemList list = controller->buildAggregateBrowserItemList(Q::brokenReferences_AGGREGATE);
    ASSERT_EQ(list.size(), 11);
    // Signs of the one-file form: the brokenReference code, the report's root as the node, and no
    // file stamps on the finds.
    EXPECT_EQ(list.first()->code, Q::brokenReference);
    EXPECT_EQ(list.first()->xmlNode, documents(controller).first());
    EXPECT_FALSE(
        category(list, "<unknown>")->children.first()->detailData.contains(QStringLiteral("AGGREGATE_FileName")));

    // With no roots at all, the eleven categories still come back in aggregate form. Each has a
    // count of "0" and a single nothing-found child.
    const BrowserItemList none = controller->references().buildBrowserItemListForBrokenReferences({});
    ASSERT_EQ(none.size(), 11);
    for (const BrowserItemPtr &item : none) {
        EXPECT_EQ(item->code, Q::brokenReference_AGGREGATE);
        EXPECT_EQ(item->detailData.value(QStringLiteral("GLOBALVARIABLE_Appearances")), QStringLiteral("0"));
        ASSERT_EQ(item->children.size(), 1);
        EXPECT_EQ(item->children.first()->code, Q::nothingfoundindicator);
    }
    EXPECT_TRUE(category(none, "<Unknown external script step from missing plug-in"));
}

// The walk finds exactly the nodes of the XPath searches, in the same order,
// on the fixtures and on every real export; the real exports' layouts chosen
// by calculation (an empty name with a Calculation) are no broken reference.
TEST(BrokenReferences, WalkAndXPathFindTheSameCandidates)
{
    // Two fixture controllers plus one controller for each real sample export that is present.
    QList<QueryControllerPtr> controllers = { controllerFor({ { QStringLiteral("Broken.fmp12"), kEnglish, 10 } }),
        controllerFor({ { QStringLiteral("Kaputt.fmp12"), kGerman, 5 } }) };
    for (const QString &summary : test::realSampleSummaries())
        controllers.append(test::loadDDRIntoController(summary));
    for (const QueryControllerPtr &controller : std::as_const(controllers)) {
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            SCOPED_TRACE(file->fileName.toStdString());
            const XmlNode node = file->xmlDocument->node();
            for (const QStringList &markers :
                { References::missingReferenceMarkersForNode(node), QStringList { QStringLiteral("Set") } }) {
                const BrokenReferenceCandidates walked = brokenReferenceCandidatesByWalk(node, markers);
                const BrokenReferenceCandidates searched = brokenReferenceCandidatesByXPath(node, markers);
                // All three candidate groups must match in content and in order, not just as sets.
                EXPECT_EQ(walked.markerTexts, searched.markerTexts);
                EXPECT_EQ(walked.emptyFields, searched.emptyFields);
                EXPECT_EQ(walked.emptyLayouts, searched.emptyLayouts);
            }
        }
        // Every controller, real exports included, must still give all eleven categories.
        const BrowserItemList list = controller->buildAggregateBrowserItemList(Q::brokenReferences_AGGREGATE);
        ASSERT_EQ(list.size(), 11);
    }
    for (const QueryControllerPtr &controller : std::as_const(controllers)) {
        // Only a report named chiv-lib.fmp12 is examined. Controllers without it, or where it
        // failed to load, are skipped.
        const XMLFileDataPtr chiv = controller->fileDataForName(QStringLiteral("chiv-lib.fmp12"));
        if (!chiv || !chiv->xmlDocument)
            continue;
        const XmlNode node = chiv->xmlDocument->node();
        // The empty marker list suffices here, because only the empty-layout candidates are
        // needed.
        if (brokenReferenceCandidatesByWalk(node, {}).emptyLayouts.isEmpty())
            continue; // the truncated export ends before them
        // That export's empty layouts are chosen by calculation, so none of them may appear as an
        // Empty Layout Reference. An empty list, rather than the sentinel, means the category
        // exists and has no finds.
        EXPECT_EQ(
            found(controller->references().buildBrowserItemListForBrokenReferences({ node }), "Empty Layout Reference"),
            QStringList());
    }
}
