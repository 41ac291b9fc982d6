/*
 * Checks the reference queries of the query controller against fixture reports for Invoices.fmp12,
 * Sales.fmp12 and Data.v2.fmp12, plus a small in-memory report. Some tests call the references
 * component directly and get node lists or key sets; others go through childrenForBrowserItem,
 * which returns browser items and puts the placeholder item "No Found Items" in place of an empty
 * list. The helpers at the top turn those results into string lists, keeping their order, so each
 * test checks both content and order. The in-memory report is loaded once into a static controller
 * that its tests share, and the last test is skipped unless the real DDR samples directory is
 * present.
 */
#include "query/catalogfixture.h"
#include "query/referencesfixture.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using Q = XMLQueryType;

// A reference node as "file parent-element", enough to tell the places apart.
QStringList describeReferences(const XmlNodeList &nodes)
{
    // One "file element" string per node, in list order. Two references with the same file and
    // parent element give equal strings, so repeats stay visible in the comparison.
    QStringList texts;
    for (const XmlNode &node : nodes)
        texts.append(fileNameOf(node) + QLatin1Char(' ') + nearestAncestor(node).name());
    return texts;
}

// Reads only the display name. Items that differ only in their node or code give the same string,
// so such lists can be told apart only by size.
QStringList itemNames(const BrowserItemList &items)
{
    QStringList names;
    for (const BrowserItemPtr &item : items)
        names.append(item->name);
    return names;
}

// One entry per node, in list order, taken from the node's own "name" attribute.
QStringList nodeNames(const XmlNodeList &nodes)
{
    QStringList names;
    for (const XmlNode &node : nodes)
        names.append(attributeValue(node, "name"));
    return names;
}

// xpathLiteral quotes the name so that names holding apostrophes or double quotes, such as
// Client's "Name", can go into the XPath predicate. Only the first matching field is returned.
XmlNode invoicesField(const char *name)
{
    return xpathFirstNode(invoicesRoot(),
        QStringLiteral("//BaseTable[@name='Invoices']/FieldCatalog/Field[@name=")
            + xpathLiteral(QString::fromUtf8(name)) + QLatin1Char(']'));
}

// Always asks the shared references controller, so these results come from the three-file fixture
// and never from the in-memory report.
QStringList children(const XmlNode &node, XMLQueryType code)
{
    return itemNames(referencesController()->childrenForBrowserItem(node, code));
}

// The single item the dispatcher returns when a list would be empty. The direct references calls
// return a plain empty list instead.
const QStringList kNoFoundItems { QStringLiteral("No Found Items") };

} // namespace

TEST(FieldReferences, OwnFileFirstThenFilesLinkingToIt)
{
    QueryController &controller = *referencesController();
    struct Case {
        const char *label;
        XmlNode field;
        XMLQueryType kind;
        QStringList expected;
    };
    // Each case pairs a field node and a query kind with the expected places. Results from the
    // field's own file come first, then results from files that link to it.
    const Case cases[] = {
        { "every reference, through each occurrence, a self-link and another file", invoicesField("ID"),
            Q::tableFields_AllReferences,
            { QStringLiteral("Invoices.fmp12 Chunk"), QStringLiteral("Invoices.fmp12 LeftField"),
                QStringLiteral("Invoices.fmp12 DDRInfo"), QStringLiteral("Invoices.fmp12 RightField"),
                QStringLiteral("Invoices.fmp12 ValueList"), QStringLiteral("Invoices.fmp12 Step"),
                QStringLiteral("Sales.fmp12 RightField") } },
        { "on layouts only", invoicesField("ID"), Q::tableFields_OnLayouts,
            { QStringLiteral("Invoices.fmp12 DDRInfo") } },
        { "unqualified reference once although the table has five occurrences", invoicesField("Total"),
            Q::tableFields_FieldReferences, { QStringLiteral("Invoices.fmp12 SummaryField") } },
        { "a button's step is a layout reference", invoicesField("Client's \"Name\""), Q::tableFields_LayoutReferences,
            { QStringLiteral("Invoices.fmp12 Step") } },
        { "searched from the definition an external reference names", nodeAt(salesRoot(), "//Step[@id='76'][1]/Field"),
            Q::tableFields_ScriptReferences, { QStringLiteral("Sales.fmp12 Step") } },
        { "a same-named local table is another table", nodeAt(salesRoot(), "//Step[@id='76'][2]/Field"),
            Q::tableFields_ScriptReferences, { QStringLiteral("Sales.fmp12 Step") } },
        { "import target mapped", nodeAt(salesRoot(), "//BaseTable[@name='Sales']//Field[@name='ID']"),
            Q::tableFields_ScriptReferences, { QStringLiteral("Sales.fmp12 TargetFields") } },
        { "import target not imported", nodeAt(salesRoot(), "//BaseTable[@name='Sales']//Field[@name='Total']"),
            Q::tableFields_ScriptReferences, {} },
        { "a file listed under a sub-folder is its own file", nodeAt(dataRoot(), "//FieldCatalog/Field[@name='Row']"),
            Q::tableFields_OnLayouts,
            { QStringLiteral("Data.v2.fmp12 DDRInfo"), QStringLiteral("Sales.fmp12 DDRInfo") } },
        { "a base table without occurrences", nodeAt(invoicesRoot(), "//BaseTable[@name='Notes']//Field"),
            Q::tableFields_AllReferences, {} },
    };
    // SCOPED_TRACE adds the case label to any failure. ASSERT_TRUE stops the whole test when a
    // lookup finds no node, so a broken XPath ends the later cases too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.field);
        EXPECT_EQ(
            describeReferences(controller.references().retrieveNodeArrayForFieldReferencesToFieldNode(c.field, c.kind)),
            c.expected);
    }
}

TEST(FieldReferences, ListsThroughTheDispatcher)
{
    // One item per distinct owner for the whole list; one per node for the
    // script list; "No Found Items" when nothing refers to the field.
    // Both sides of one predicate have one owner.
    EXPECT_EQ(children(invoicesField("ID"), Q::tableFields_AllReferences).size(), 6)
        << children(invoicesField("ID"), Q::tableFields_AllReferences).join(QLatin1Char('|')).toStdString();
    // A field nothing refers to gives the placeholder, not an empty list.
    EXPECT_EQ(children(invoicesField("Unused"), Q::tableFields_AllReferences), kNoFoundItems);
    const BrowserItemList onLayouts
        = referencesController()->childrenForBrowserItem(invoicesField("ID"), Q::tableFields_OnLayouts);
    // The size is asserted first so that first() is never called on an empty list.
    ASSERT_EQ(onLayouts.size(), 1);
    // The browser item carries the layout Object node.
    EXPECT_TRUE(onLayouts.first()->xmlNode.hasName("Object"));
}

TEST(CrossFileReferences, FoundOnlyInFilesLinkingToTheElementsFile)
{
    QueryController &controller = *referencesController();
    // The file whose elements are searched for. Only the other files that link to it are expected
    // to hold the callers.
    const QString invoices = QStringLiteral("Invoices.fmp12");

    // Called twice from one script of Sales: returned per call.
    EXPECT_EQ(
        nodeNames(controller.references().scriptReferenceNodes(invoices, QStringLiteral("Post"), QStringLiteral("12"))),
        QStringList({ QStringLiteral("Caller"), QStringLiteral("Caller") }));
    // Local calls are not cross-file calls.
    EXPECT_TRUE(controller.references()
                    .scriptReferenceNodes(invoices, QStringLiteral("Helper"), QStringLiteral("13"))
                    .isEmpty());

    // Only a Go to Related Record step with its option on, through an
    // external occurrence of the layout's file.
    EXPECT_EQ(describeReferences(controller.references().layoutReferenceNodes(
                  invoices, QStringLiteral("Invoice List"), QStringLiteral("1"))),
        QStringList({ QStringLiteral("Sales.fmp12 StepList") }));
    // A layout nothing opens gives an empty list here, because this call bypasses the dispatcher's
    // placeholder.
    EXPECT_TRUE(controller.references()
                    .layoutReferenceNodes(invoices, QStringLiteral("Unused Layout"), QStringLiteral("2"))
                    .isEmpty());

    // The occurrence of the file's self-link, then Sales's; Sales's local
    // "Invoices" table has another id.
    EXPECT_EQ(nodeNames(controller.references().tableOccurrencesForBaseTable(
                  invoices, QStringLiteral("Invoices"), QStringLiteral("130"))),
        QStringList({ QStringLiteral("Self Invoices"), QStringLiteral("Invoices ext") }));
    // Uses the same table id, "130", as the Invoices query above, yet only Data.v2's own
    // occurrence comes back. The file name is part of the match.
    EXPECT_EQ(nodeNames(controller.references().tableOccurrencesForBaseTable(
                  QStringLiteral("Data.v2.fmp12"), QStringLiteral("Rows"), QStringLiteral("130"))),
        QStringList({ QStringLiteral("Data ext") }));
}

TEST(ElementReferences, ReferencesListsByElement)
{
    const XmlNode post = nodeAt(invoicesRoot(), "//ScriptCatalog/Script[@name='Post']");
    // Q::references on a script lists the scripts that call it.
    const BrowserItemList postReferences = referencesController()->childrenForBrowserItem(post, Q::references);
    // Asserted before first() so that an empty result cannot be dereferenced.
    ASSERT_EQ(itemNames(postReferences), QStringList({ QStringLiteral("Caller") }));
    // The caller lives in another file, and the item names that file under the AGGREGATE_FileName
    // detail key.
    EXPECT_EQ(
        postReferences.first()->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Sales.fmp12"));

    // A script filed under a Group folder is found by //Group/Script and still gets its references
    // listed.
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//Group/Script[@name='Helper']"), Q::references).size(), 3);
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//ValueListCatalog/ValueList[@name='Status']"), Q::references),
        QStringList({ QStringLiteral("Client's \"Name\""), QStringLiteral("Remote Status") }));
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//ValueListCatalog/ValueList[@name='Unused VL']"), Q::references),
        kNoFoundItems);
    // Called with blanks and in lower case still counts.
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//CustomFunction[@name='Double']"), Q::references).size(), 2);
    // Q::tableSpecificTableOccurrences on a base table lists its occurrences. The Invoices table
    // is expected to have seven.
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//BaseTableCatalog/BaseTable[@name='Invoices']"),
                  Q::tableSpecificTableOccurrences)
                  .size(),
        7);
    // A field under the generic Q::references kind yields this single text item rather than any
    // references.
    EXPECT_EQ(children(invoicesField("ID"), Q::references),
        QStringList({ QStringLiteral("CHILDREN REFERENCES UNIMPLEMENTED") }));
    // Both sides of the join predicate name a field called ID, so the sub-reference list shows ID
    // twice.
    EXPECT_EQ(
        children(nodeAt(salesRoot(), "//Relationship/JoinPredicateList/JoinPredicate"), Q::predicate_SubReferences),
        QStringList({ QStringLiteral("ID"), QStringLiteral("ID") }));
}

TEST(UnreferencedObjects, PerFileLists)
{
    struct Case {
        const char *label;
        XmlNode root;
        XMLQueryType code;
        QStringList expected;
    };
    // Expected names follow the order the query returns them, which is not alphabetical.
    const Case cases[] = {
        { "fields", invoicesRoot(), Q::unreferencedObjects_Fields,
            { QStringLiteral("Grand"), QStringLiteral("Unused"), QStringLiteral("Note") } },
        { "fields: import target not imported", salesRoot(), Q::unreferencedObjects_Fields,
            { QStringLiteral("Total") } },
        { "fields: used only from another file", dataRoot(), Q::unreferencedObjects_Fields,
            { QStringLiteral("Spare") } },
        { "layouts: privilege rules are no use", invoicesRoot(), Q::unreferencedObjects_Layouts,
            { QStringLiteral("Unused Layout") } },
        { "layouts: a related-record step keys the related file", salesRoot(), Q::unreferencedObjects_Layouts,
            { QStringLiteral("Sales") } },
        { "scripts: a disabled call still counts", invoicesRoot(), Q::unreferencedObjects_Scripts,
            { QStringLiteral("Unused Script") } },
        { "scripts: a call into a file outside the DDR keys the caller's file", salesRoot(),
            Q::unreferencedObjects_Scripts, { QStringLiteral("Caller"), QStringLiteral("Never Called") } },
        { "value lists", invoicesRoot(), Q::unreferencedObjects_ValueLists,
            { QStringLiteral("Unused VL"), QStringLiteral("Field VL") } },
        { "table occurrences", invoicesRoot(), Q::unreferencedObjects_TOs, { QStringLiteral("Unused TO") } },
        { "table occurrences: names differ by case", dataRoot(), Q::unreferencedObjects_TOs,
            { QStringLiteral("rows") } },
        { "custom functions: names compared trimmed and without case", invoicesRoot(),
            Q::unreferencedObjects_CustomFunctions, { QStringLiteral("Quadruple"), QStringLiteral("Unused CF") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Compares nodes returned straight from the references component, so an empty result stays
        // empty.
        EXPECT_EQ(nodeNames(referencesController()->references().unreferencedObjectNodes(c.root, c.code)), c.expected);
    }
    // Through the dispatcher, a file with nothing to report gives the placeholder.
    EXPECT_EQ(children(salesRoot(), Q::unreferencedObjects_CustomFunctions), kNoFoundItems);
}

TEST(UnreferencedObjects, AllFilesLargestFirstWithTheirFileNames)
{
    // A null node is passed because the aggregate list covers every loaded file rather than one
    // root.
    const BrowserItemList items
        = referencesController()->childrenForBrowserItem(XmlNode(), Q::unreferencedObjects_Scripts_AGGREGATE);
    EXPECT_EQ(itemNames(items),
        QStringList({ QStringLiteral("Unused Script"), QStringLiteral("Caller"), QStringLiteral("Never Called"),
            QStringLiteral("Only") }));
    // The size is checked before last() so that an empty list is never read.
    ASSERT_EQ(items.size(), 4);
    // Each aggregate item records the file its script came from. The last one belongs to
    // Data.v2.fmp12.
    EXPECT_EQ(items.last()->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Data.v2.fmp12"));
}

TEST(ReferenceSets, EmptySetIsBuiltOnce)
{
    // A report without any script reference: the set stays empty and every
    // script is unreferenced, on every request.
    const auto controller = controllerForReports({ { QStringLiteral("Lone.fmp12"),
        "<FMPReport><File name=\"Lone.fmp12\"><ScriptCatalog><Script id=\"1\" name=\"A\"/>"
        "<Script id=\"2\" name=\"B\"/></ScriptCatalog></File></FMPReport>",
        10 } });
    // A report without script calls builds an empty reference set.
    EXPECT_TRUE(controller->references().buildUniversalScriptReferenceSet().isEmpty());
    const XmlNode root = controller->xmlFileDataArray().first()->xmlDocument->node();
    // With the set empty, both scripts count as unreferenced.
    EXPECT_EQ(nodeNames(controller->references().unreferencedObjectNodes(root, Q::unreferencedObjects_Scripts)),
        QStringList({ QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_TRUE(controller->references().buildUniversalExternalValueListReferenceList().isEmpty());
    // After building, an empty external value list map still counts as built, so later requests
    // need not rebuild it.
    EXPECT_TRUE(controller->references().hasUniversalExternalValueListReferenceList());
}

TEST(ReferenceSets, KeysNameTheFileHoldingTheObject)
{
    // Script keys have the form "file//id//name". Field keys add the table:
    // "file//table//id//name".
    const QSet<QString> scripts = referencesController()->references().buildUniversalScriptReferenceSet();
    EXPECT_TRUE(scripts.contains(QStringLiteral("Invoices.fmp12//12//Post")));
    // Sales calls Invoices' Post, but the key names Invoices, the file holding the script, not the
    // caller's file.
    EXPECT_FALSE(scripts.contains(QStringLiteral("Sales.fmp12//12//Post")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("Sales.fmp12//2//Local Twin")));
    const QSet<QString> fields = referencesController()->references().buildUniversalFieldReferenceSet();
    EXPECT_TRUE(fields.contains(QStringLiteral("Invoices.fmp12//Invoices//2//Client's \"Name\"")));
    // Sales has its own local table named Invoices, so this key is Sales-scoped and is separate
    // from Invoices.fmp12's table.
    EXPECT_TRUE(fields.contains(QStringLiteral("Sales.fmp12//Invoices//1//ID")));
    EXPECT_TRUE(fields.contains(QStringLiteral("Data.v2.fmp12//Rows//1//Row")));
    // Keyed by a path made from the file name with its dot turned into an underscore:
    // "Invoices.fmp12" becomes ".//Invoices_fmp12.xml".
    const QMap<QString, XmlNodeList> external
        = referencesController()->references().buildUniversalExternalValueListReferenceList();
    EXPECT_EQ(nodeNames(external.value(QStringLiteral(".//Invoices_fmp12.xml"))),
        QStringList({ QStringLiteral("Remote Status"), QStringLiteral("Wrong Remote") }));
}

TEST(RuleAndCallLists, PrivilegeRulesCallsAndFlatCatalogs)
{
    // One privilege set node drives the layout, script and extended-privilege lists below.
    const XmlNode dataEntry = nodeAt(invoicesRoot(), "//PrivilegesCatalog/PrivilegeSet[@name='Data Entry']");
    EXPECT_EQ(children(dataEntry, Q::layoutRules),
        QStringList({ QStringLiteral("Invoice List"), QStringLiteral("Unused Layout") }));
    EXPECT_EQ(
        children(dataEntry, Q::scriptRules), QStringList({ QStringLiteral("Post"), QStringLiteral("Unused Script") }));
    EXPECT_EQ(children(dataEntry, Q::privilegeSetExtendedPrivileges).size(), 1);
    // A layout that no privilege rule mentions gives the placeholder.
    EXPECT_EQ(children(nodeAt(invoicesRoot(), "//LayoutList/Layout[@id='99']"), Q::layoutRule), kNoFoundItems);
    EXPECT_FALSE(children(nodeAt(invoicesRoot(), "//LayoutList/Layout[@id='1']"), Q::layoutRule).isEmpty());

    // Q::authorizedFileAccess on the file root is expected to list two entries.
    EXPECT_EQ(children(invoicesRoot(), Q::authorizedFileAccess).size(), 2);
    const BrowserItemList triggers = referencesController()->childrenForBrowserItem(
        nodeAt(invoicesRoot(), "//LayoutCatalog/Layout[@name='Invoice List']"), Q::layoutTriggers);
    // Asserted first so that the indexing below stays in range.
    ASSERT_EQ(triggers.size(), 2);
    // The layout's own trigger comes before the trigger of an object on it, and each item carries
    // its own code.
    EXPECT_EQ(triggers[0]->code, Q::layoutTrigger);
    EXPECT_EQ(triggers[1]->code, Q::layoutObjectTrigger);

    const XmlNode post = nodeAt(invoicesRoot(), "//ScriptCatalog/Script[@name='Post']");
    EXPECT_EQ(
        children(post, Q::callsScripts), QStringList({ QStringLiteral("Helper"), QStringLiteral("It's \"quoted\"") }));
    // Called twice from one script of another file: listed once.
    EXPECT_EQ(children(post, Q::calledByScripts), QStringList({ QStringLiteral("Caller") }));

    const XmlNode quadruple = nodeAt(invoicesRoot(), "//CustomFunction[@name='Quadruple']");
    const XmlNode doubled = nodeAt(invoicesRoot(), "//CustomFunction[@name='Double']");
    EXPECT_EQ(children(quadruple, Q::callsFunctions), QStringList({ QStringLiteral("Double") }));
    EXPECT_EQ(children(doubled, Q::calledByFunctions), QStringList({ QStringLiteral("Quadruple") }));
    // The family of Quadruple holds two functions: itself and Double, which it calls.
    EXPECT_EQ(children(quadruple, Q::familyFunctions).size(), 2);

    // The flat list includes Helper from inside a folder and keeps the order in which the scripts
    // appear in the catalog.
    EXPECT_EQ(children(invoicesRoot(), Q::scriptsFlat),
        QStringList({ QStringLiteral("Post"), QStringLiteral("Helper"), QStringLiteral("Unused Script"),
            QStringLiteral("It's \"quoted\""), QStringLiteral("Disabled Only") }));
    EXPECT_EQ(children(invoicesRoot(), Q::layoutsFlat),
        QStringList({ QStringLiteral("Invoice List"), QStringLiteral("Unused Layout") }));
}

namespace {

// A call written "  RAMONES_name " in Caller; a New Window step whose layout
// is only a calculation beside a Go to Layout step naming a layout.
const char kCaseAndCalculatedReports[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="16.0.3">
 <File name="Lists.fmp12">
  <LayoutCatalog><Layout id="1" name="Home"/></LayoutCatalog>
  <ScriptCatalog>
   <Script id="1" name="Open">
    <StepList>
     <Step enable="True" id="122" name="New Window">
      <LayoutDestination value="LayoutNameByCalc"/>
      <Layout><Calculation><![CDATA[$_table]]></Calculation><DisplayCalculation><Chunk type="NoRef">$_table</Chunk></DisplayCalculation></Layout>
     </Step>
     <Step enable="True" id="122" name="New Window"><Layout id="0" name=""><Calculation><![CDATA[$layout]]></Calculation></Layout></Step>
     <Step enable="True" id="6" name="Go to Layout"><Layout id="1" name="Home"/></Step>
    </StepList>
   </Script>
  </ScriptCatalog>
  <CustomFunctionCatalog>
   <CustomFunction id="1" name="ramones_name"><DisplayCalculation><Chunk type="NoRef">"Joey"</Chunk></DisplayCalculation></CustomFunction>
   <CustomFunction id="2" name="Caller"><DisplayCalculation><Chunk type="CustomFunctionRef">  RAMONES_name </Chunk></DisplayCalculation></CustomFunction>
  </CustomFunctionCatalog>
 </File>
</FMPReport>)xml";

// Static, so the report is parsed once and every test below queries the same controller.
QueryControllerPtr caseAndCalculatedController()
{
    static const QueryControllerPtr controller
        = controllerForReports({ { QStringLiteral("Lists.fmp12"), QByteArray(kCaseAndCalculatedReports), 1 } });
    return controller;
}

QStringList childNames(const XmlNode &node, XMLQueryType code)
{
    return itemNames(caseAndCalculatedController()->childrenForBrowserItem(node, code));
}

// Searches the in-memory report's only document from its root.
XmlNode listsNode(const char *xpath)
{
    return nodeAt(caseAndCalculatedController()->xmlFileDataArray().first()->xmlDocument->node(), xpath);
}

} // namespace

TEST(CustomFunctionLists, AllAnswerByTheSameNameRule)
{
    const XmlNode ramones = listsNode("//CustomFunction[@id='1']");
    const XmlNode caller = listsNode("//CustomFunction[@id='2']");
    // The call in Caller is padded with blanks and written in another case, yet it still matches
    // ramones_name. All four list kinds below use the same trimmed, case-insensitive comparison.
    EXPECT_EQ(childNames(ramones, Q::calledByFunctions), QStringList({ QStringLiteral("Caller") }));
    EXPECT_EQ(childNames(caller, Q::callsFunctions), QStringList({ QStringLiteral("ramones_name") }));
    // The family list starts with the queried function and is followed by its relative, so the
    // order flips between the two queries.
    EXPECT_EQ(childNames(ramones, Q::familyFunctions),
        QStringList({ QStringLiteral("ramones_name"), QStringLiteral("Caller") }));
    EXPECT_EQ(childNames(caller, Q::familyFunctions),
        QStringList({ QStringLiteral("Caller"), QStringLiteral("ramones_name") }));
    // Passing a function node instead of the file root still gives the file's list. Only Caller is
    // unused, because ramones_name is called by it.
    EXPECT_EQ(childNames(ramones, Q::unreferencedObjects_CustomFunctions), QStringList({ QStringLiteral("Caller") }));
}

TEST(SubElementLists, AReferenceThatNamesNothingIsLeftOut)
{
    // The first New Window step names its layout only through a calculation, so it yields no
    // sub-reference and the list shows the placeholder.
    EXPECT_EQ(childNames(listsNode("//Step[@id='122'][1]"), Q::step_SubReferences), kNoFoundItems);
    // This step's Layout has id 0 and an empty name. It names nothing, so it is left out as well.
    EXPECT_EQ(childNames(listsNode("//Step[@id='122'][2]"), Q::step_SubReferences), kNoFoundItems);
    EXPECT_EQ(childNames(listsNode("//Step[@id='6']"), Q::step_SubReferences), QStringList({ QStringLiteral("Home") }));
    // The script's sub-references gather those of its steps. Only Home, named by Go to Layout,
    // survives.
    EXPECT_EQ(childNames(listsNode("//Script[@id='1']"), Q::script_SubReferences),
        QStringList({ QStringLiteral("Home") }));
}

// On the real exports no step is among its own sub-elements, and no comment
// use counted in the step usage is blank.
TEST(SubElementLists, RealSamplesNeverListAStepAmongItsOwnSubElements)
{
    // The sample path is built only when a samples directory is configured.
    const QString summary = ddrSamplesDir().isEmpty()
        ? QString()
        : QDir(ddrSamplesDir()).filePath(QStringLiteral("chiv-lib/complete_2017-11-18_7099e53/DDR/Summary.xml"));
    // A missing file skips the test rather than failing it.
    if (summary.isEmpty() || !QFile::exists(summary))
        GTEST_SKIP() << "real DDR samples absent";
    const QueryControllerPtr controller = loadDDRIntoController(summary);
    const XmlNode root = controller->xmlFileDataArray().first()->xmlDocument->node();
    int steps = 0;
    // The // before Script also reaches scripts nested in folders.
    for (const XmlNode &step : xpathNodes(root, "/FMPReport/File/ScriptCatalog//Script/StepList/Step")) {
        ++steps;
        // No sub-item of a step may point back at that step's own node.
        for (const BrowserItemPtr &item : controller->childrenForBrowserItem(step, Q::step_SubReferences))
            EXPECT_NE(item->xmlNode, step) << item->name.toStdString();
    }
    // Pins the sample's step count, so an XPath that misses steps fails here instead of passing
    // vacuously.
    EXPECT_EQ(steps, 686);

    for (const BrowserItemPtr &kind : controller->usage().buildBrowserItemListForStandardScriptSteps({ root })) {
        for (const BrowserItemPtr &use : kind->children) {
            // Step id 89 is the comment step, as in the generated reports, and each of its counted
            // uses must carry non-empty StepText.
            if (attributeValue(use->xmlNode, "id") == u"89") {
                EXPECT_FALSE(xpathFirstStringValue(use->xmlNode, "./StepText").isEmpty()) << kind->name.toStdString();
            }
        }
    }
}
