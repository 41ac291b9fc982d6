// Custom functions, global variables and script steps: who uses what, how
// often, in one file and over several.
#include "query/catalogfixture.h"

#include "model/xpathhelpers.h"
#include "query/usage/usagelists.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;
using Q = XMLQueryType;

namespace {

// Custom functions A (called twice inside B, once by a script, once written
// "a " and once from another file), B, the recursive R, and Vis with three
// parameters; global variables in every place the list searches, with case
// variants, quotes, comments, a repetition and a disabled step; script steps
// standard and plug-in, a wordless comment and a button step.
const char kMain[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="21.0.1">
 <File name="Main.fmp12">
  <ExternalDataSourcesCatalog>
   <FileReference id="1" name="Share" link="Share_fmp12.xml" pathList="file:$$Total/Share"/>
  </ExternalDataSourcesCatalog>
  <LayoutCatalog>
   <Layout id="1" name="Home">
    <Object type="Text" key="1"><TextObj><CharacterStyleVector><Style><Data>Hello &lt;&lt;$$Name&gt;&gt;</Data></Style></CharacterStyleVector></TextObj></Object>
    <Object type="Text" key="2"><TextObj><CharacterStyleVector><Style><Data>Costs $$5</Data></Style></CharacterStyleVector></TextObj></Object>
    <Object type="Button" key="3"><ButtonObj><Step enable="True" id="6" name="Go to Layout"/></ButtonObj></Object>
   </Layout>
  </LayoutCatalog>
  <ScriptCatalog>
   <Script id="1" name="Setup">
    <StepList>
     <Step enable="True" id="141" name="Set Variable"><Name>$$Total</Name><Value><Calculation>1</Calculation><DisplayCalculation><Chunk type="NoRef">1 + $$total</Chunk></DisplayCalculation></Value></Step>
     <Step enable="True" id="141" name="Set Variable"><Name>$$Total[2]</Name></Step>
     <Step enable="True" id="141" name="Set Variable"><Name>$$TOTAL</Name></Step>
     <Step enable="False" id="141" name="Set Variable"><Name>$$Hidden</Name></Step>
     <Step enable="True" id="89" name="comment"><StepText></StepText></Step>
     <Step enable="True" id="89" name="comment"><StepText>said</StepText></Step>
     <Step enable="True" id="89" name="# (comment)"><StepText/></Step>
     <Step enable="True" id="89" name="# (comment)"><StepText>spoken</StepText></Step>
     <Step enable="True" id="89" name="Comment"/>
     <Step enable="True" id="6" name="Go to Layout">
      <Calculation>A ( 1 )</Calculation>
      <DisplayCalculation>
       <Chunk type="CustomFunctionRef">A</Chunk>
       <Chunk type="NoRef"> ( 1 ) &amp; $$a$$b &amp; "$$quoted \" $$still" &amp; /* $$c */ $$d // $$e</Chunk>
      </DisplayCalculation>
     </Step>
     <Step enable="True" id="1" name="Perform Script" source="com.example.Tool" index="3"/>
     <Step enable="True" id="1" name="Tool: Run" source="com.example.Tool" index="3"/>
     <Step enable="True" id="1" name="Tool: Other" source="com.example.Other" index="3"/>
     <Step enable="True" id="1" source="com.example.Nameless" index="1"/>
    </StepList>
   </Script>
  </ScriptCatalog>
  <CustomFunctionCatalog>
   <CustomFunction id="1" name="A" parameters="x" functionArity="1" visible="True"><Calculation>x</Calculation></CustomFunction>
   <CustomFunction id="2" name="B" parameters="" functionArity="0" visible="true">
    <Calculation>A(1)+A(2)</Calculation>
    <DisplayCalculation><Chunk type="CustomFunctionRef">A</Chunk><Chunk type="NoRef">(1)+</Chunk><Chunk type="CustomFunctionRef"> a </Chunk></DisplayCalculation>
   </CustomFunction>
   <CustomFunction id="3" name="R" parameters="n" functionArity="1">
    <Calculation>R(n-1)</Calculation>
    <DisplayCalculation><Chunk type="CustomFunctionRef">R</Chunk><Chunk type="NoRef">(n-1)</Chunk><Chunk type="CustomFunctionRef">Unknown</Chunk></DisplayCalculation>
   </CustomFunction>
   <CustomFunction id="4" name="Vis" parameters="a;b;c" functionArity="3" visible="False">
    <DisplayCalculation><Chunk type="FunctionRef">If</Chunk><Chunk type="NoRef"> ( </Chunk><Chunk type="FunctionRef"> Abs
</Chunk><Chunk type="FunctionRef">Get</Chunk><Chunk type="FunctionRef">AccountName</Chunk><Chunk type="FunctionRef">If</Chunk><Chunk type="FunctionRef">abs</Chunk><Chunk type="FunctionRef">MyPlugin_Do</Chunk><Chunk type="FunctionRef">// note</Chunk></DisplayCalculation>
   </CustomFunction>
  </CustomFunctionCatalog>
 </File>
</FMPReport>)xml";

// Second report: a Set Variable on the lower-case $$total whose calculation calls A and If, and
// one Go to Layout step. Over both files these add one to $$total's appearances and its case
// variant, and to the If and Go to Layout counts, while A's count in Main stays per file.
const char kShare[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="21.0.1">
 <File name="Share.fmp12">
  <ScriptCatalog>
   <Script id="1" name="Remote">
    <StepList>
     <Step enable="True" id="141" name="Set Variable"><Name>$$total</Name>
      <Value><DisplayCalculation><Chunk type="CustomFunctionRef">A</Chunk><Chunk type="FunctionRef">If</Chunk></DisplayCalculation></Value></Step>
     <Step enable="True" id="6" name="Go to Layout"/>
    </StepList>
   </Script>
  </ScriptCatalog>
 </File>
</FMPReport>)xml";

// Controller over both reports; the file names given here are the ones fileRoot looks up.
QueryControllerPtr usageController()
{
    return controllerForReports({ { u"Main.fmp12"_s, kMain, 2000 }, { u"Share.fmp12"_s, kShare, 1000 } });
}

XmlNode fileRoot(const QueryControllerPtr &controller, const QString &fileName)
{
    // The root of the named file's parsed report, used as the node the usage lists search.
    return controller->fileDataForName(fileName)->xmlDocument->node();
}

XmlNodeList bothFiles(const QueryControllerPtr &controller)
{
    // Main before Share; the merged lists keep this input order, so Main's uses come first among
    // an item's children.
    return { fileRoot(controller, u"Main.fmp12"_s), fileRoot(controller, u"Share.fmp12"_s) };
}

// First item whose name matches exactly, or null when none does, so callers assert before use.
BrowserItemPtr itemNamed(const BrowserItemList &items, const QString &name)
{
    for (const BrowserItemPtr &item : items) {
        if (item->name == name)
            return item;
    }
    return nullptr;
}

// Names in list order, so equality also checks the sort.
QStringList names(const BrowserItemList &items)
{
    QStringList list;
    for (const BrowserItemPtr &item : items)
        list << item->name;
    return list;
}

} // namespace

// Counts are per file, by name without regard to case or surrounding blanks
// (as FileMaker resolves them); a recursive function counts its own calls.
TEST(CustomFunctionListTest, ItemsCarryDefinitionAndUseCount)
{
    const QueryControllerPtr controller = usageController();
    const BrowserItemList items
        = controller->buildBrowserItemListForCustomFunctions(fileRoot(controller, u"Main.fmp12"_s));
    // Sorted by name; only Main's catalog is read, so A's call from Share is not counted.
    ASSERT_EQ(names(items), (QStringList { u"A"_s, u"B"_s, u"R"_s, u"Vis"_s }));
    // Expected values per function as C strings, converted with fromUtf8 for comparison.
    struct Row {
        const char *name, *count, *parameters, *availability, *calculation;
    };
    // A counts 3: the "A" and " a " references in B, matched after trimming and ignoring case,
    // plus the script's call. Only visible="True" gives All Accounts; B's lower-case "true", R's
    // missing attribute and Vis's False all give Full Access Only. Parameters split on semicolons
    // are rejoined with "; ", and Vis has no Calculation, so its text is empty.
    for (const Row &row : { Row { "A", "3", "x", "All Accounts", "x" },
             Row { "B", "0", "", "Full Access Only", "A(1)+A(2)" }, Row { "R", "1", "n", "Full Access Only", "R(n-1)" },
             Row { "Vis", "0", "a; b; c", "Full Access Only", "" } }) {
        // Looked up by name so the check does not depend on the order of the rows.
        const BrowserItemPtr item = itemNamed(items, QString::fromUtf8(row.name));
        ASSERT_TRUE(item) << row.name;
        EXPECT_EQ(item->code, Q::customFunction);
        // Custom functions store their use count under the STANDARDFUNCTION_Appearances key.
        EXPECT_EQ(item->detailData.value(u"STANDARDFUNCTION_Appearances"_s), QString::fromUtf8(row.count)) << row.name;
        EXPECT_EQ(item->detailData.value(u"CUSTOMFUNCTION_Parameters"_s), QString::fromUtf8(row.parameters));
        EXPECT_EQ(item->detailData.value(u"CUSTOMFUNCTION_Availability"_s), QString::fromUtf8(row.availability));
        EXPECT_EQ(item->detailData.value(u"CUSTOMFUNCTION_Calculation"_s), QString::fromUtf8(row.calculation));
        // Each item also carries the function flags such as SCRIPT_ExecuteSQL and is already
        // pulled with four sub-lists.
        EXPECT_TRUE(item->detailData.contains(u"SCRIPT_ExecuteSQL"_s)) << "function flags merged in";
        EXPECT_TRUE(item->detailsPulled);
        EXPECT_EQ(item->children.size(), 4) << "the custom function's sub-lists";
    }
    // Share has no custom functions, giving an empty list rather than a nothing-found item.
    EXPECT_TRUE(controller->buildBrowserItemListForCustomFunctions(fileRoot(controller, u"Share.fmp12"_s)).isEmpty());
}

TEST(GlobalVariablesTest, OneFileGroupsCaseVariantsAndSkipsQuotedCommentedAndDisabled)
{
    const QueryControllerPtr controller = usageController();
    const XmlNode main = fileRoot(controller, u"Main.fmp12"_s);
    // Only Main is searched, so each item is per file.
    const BrowserItemList items = controller->usage().buildBrowserItemListForGlobalVariables({ main });
    // "$$5" in layout text without "<<" is not searched; "$$e" after "//"
    // counts, since only block comments are dropped.
    EXPECT_EQ(names(items), (QStringList { u"$$a"_s, u"$$b"_s, u"$$d"_s, u"$$e"_s, u"$$Name"_s, u"$$Total"_s }));
    const BrowserItemPtr total = itemNamed(items, u"$$Total"_s);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->code, Q::globalVariable);
    // With one file the item points at that file's root node.
    EXPECT_EQ(total->xmlNode, main);
    // Set Variable x3 (one with a repetition), the calculation's "$$total"
    // and the file reference's path list.
    EXPECT_EQ(total->detailData.value(u"GLOBALVARIABLE_Appearances"_s), u"5"_s);
    EXPECT_EQ(
        total->detailData.value(u"GLOBALVARIABLE_NameCaseVariants"_s), u"$$Total (3)\r$$total (1)\r$$TOTAL (1)"_s);
    EXPECT_TRUE(total->detailsPulled);
    // Uses from a single file carry no file name.
    EXPECT_FALSE(total->children.first()->detailData.contains(u"AGGREGATE_FileName"_s));
    const BrowserItemPtr name = itemNamed(items, u"$$Name"_s);
    ASSERT_TRUE(name);
    // A variable seen in only one form has no case-variant list.
    EXPECT_EQ(name->detailData.value(u"GLOBALVARIABLE_NameCaseVariants"_s), QString());
    // The merge field in layout text is found inside its text object.
    EXPECT_EQ(name->children.first()->code, Q::layoutObjectText);
}

// Several files: one item per variable over all of them, the first file's
// uses first, each use naming its file, the form counts summed.
TEST(GlobalVariablesTest, SeveralFilesMergeInInputOrder)
{
    const QueryControllerPtr controller = usageController();
    const BrowserItemList items = controller->usage().buildBrowserItemListForGlobalVariables(bothFiles(controller));
    const BrowserItemPtr total = itemNamed(items, u"$$Total"_s);
    ASSERT_TRUE(total);
    // Merged over files, the item takes the aggregate code and no node.
    EXPECT_EQ(total->code, Q::globalVariable_AGGREGATE);
    EXPECT_TRUE(total->xmlNode.isNull());
    // 6 is Main's 5 plus Share's $$total, which also raises that variant to 2.
    EXPECT_EQ(total->detailData.value(u"GLOBALVARIABLE_Appearances"_s), u"6"_s);
    EXPECT_EQ(
        total->detailData.value(u"GLOBALVARIABLE_NameCaseVariants"_s), u"$$Total (3)\r$$total (2)\r$$TOTAL (1)"_s);
    // The first use is Main's and the last Share's, following the order of bothFiles.
    EXPECT_EQ(total->children.first()->detailData.value(u"AGGREGATE_FileName"_s), u"Main.fmp12"_s);
    EXPECT_EQ(total->children.last()->detailData.value(u"AGGREGATE_FileName"_s), u"Share.fmp12"_s);

    // An empty node list gives one nothing-found item.
    const BrowserItemList none = controller->usage().buildBrowserItemListForGlobalVariables({});
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.first()->code, Q::nothingfoundindicator);
}

TEST(ScriptStepUsageTest, StandardStepsCountEveryUseFileByFile)
{
    const QueryControllerPtr controller = usageController();
    const BrowserItemList one
        = controller->usage().buildBrowserItemListForStandardScriptSteps({ fileRoot(controller, u"Main.fmp12"_s) });
    // Wordless comment steps are not counted, however the DDR names the step
    // (the "Comment" of older versions has no use left); disabled steps are.
    EXPECT_EQ(names(one), (QStringList { u"# (comment)"_s, u"comment"_s, u"Go to Layout"_s, u"Set Variable"_s }));
    // Set Variable counts 4 with the disabled step, and each comment step with words counts once.
    // The steps carrying a source are left out of this list; they appear among the plug-in steps.
    EXPECT_EQ(itemNamed(one, u"Set Variable"_s)->detailData.value(u"STANDARDSTEP_Appearances"_s), u"4"_s);
    EXPECT_EQ(itemNamed(one, u"comment"_s)->detailData.value(u"STANDARDSTEP_Appearances"_s), u"1"_s);
    EXPECT_EQ(itemNamed(one, u"# (comment)"_s)->detailData.value(u"STANDARDSTEP_Appearances"_s), u"1"_s);
    // Steps without a source take the standard step code.
    EXPECT_EQ(itemNamed(one, u"Go to Layout"_s)->code, Q::standardStep);
    // The button's step is listed as its button (the layouts come first).
    const BrowserItemList goTo = itemNamed(one, u"Go to Layout"_s)->children;
    // Two uses: the layout button's step, then the script step.
    ASSERT_EQ(goTo.size(), 2);
    EXPECT_EQ(goTo.first()->code, Q::layoutObjectButtonObj);
    EXPECT_EQ(goTo.last()->code, Q::step);

    const BrowserItemList all = controller->usage().buildBrowserItemListForStandardScriptSteps(bothFiles(controller));
    const BrowserItemPtr allGoTo = itemNamed(all, u"Go to Layout"_s);
    EXPECT_EQ(allGoTo->code, Q::standardStep_AGGREGATE);
    // 3 is Main's two uses plus Share's one; the children run from Main's uses to Share's.
    EXPECT_EQ(allGoTo->detailData.value(u"STANDARDSTEP_Appearances"_s), u"3"_s);
    EXPECT_EQ(allGoTo->children.first()->detailData.value(u"AGGREGATE_FileName"_s), u"Main.fmp12"_s);
    EXPECT_EQ(allGoTo->children.last()->detailData.value(u"AGGREGATE_FileName"_s), u"Share.fmp12"_s);
}

// Plug-in steps group by plug-in and step number and take the name of their
// first use.
TEST(ScriptStepUsageTest, PluginStepsGroupBySourceAndIndex)
{
    const QueryControllerPtr controller = usageController();
    const BrowserItemList items
        = controller->usage().buildBrowserItemListForPluginScriptSteps({ fileRoot(controller, u"Main.fmp12"_s) });
    // Perform Script and Tool: Run share com.example.Tool index 3 and form one item named after
    // the first use, counting 2. Tool: Other has the same index but another source and stands
    // alone. The step without a name is shown as [UNDEFINED].
    EXPECT_EQ(names(items), (QStringList { u"[UNDEFINED]"_s, u"Perform Script"_s, u"Tool: Other"_s }));
    EXPECT_EQ(itemNamed(items, u"Perform Script"_s)->detailData.value(u"STANDARDSTEP_Appearances"_s), u"2"_s);
    EXPECT_EQ(itemNamed(items, u"Perform Script"_s)->code, Q::pluginScriptStep);
    // Share has no plug-in steps, giving an empty list rather than a nothing-found item.
    EXPECT_TRUE(controller->usage()
                    .buildBrowserItemListForPluginScriptSteps({ fileRoot(controller, u"Share.fmp12"_s) })
                    .isEmpty());
}

// Standard and plug-in functions by the exact name of each call, Get
// parameters shown with the DDR's Get word; one use per call.
TEST(FunctionUsageTest, StandardAndPluginFunctionsWithTheirUses)
{
    const QueryControllerPtr controller = usageController();
    const XmlNode main = fileRoot(controller, u"Main.fmp12"_s);
    // The standard and plug-in lists come back as a pair.
    const auto [standard, plugin] = controller->usage().buildBrowserItemListForFunctions({ main });
    // From Vis: " Abs" with its line break trimmed is standard, while lower-case "abs" is matched
    // exactly and lands among plug-ins, and the "// note" chunk is listed as no function. The
    // custom-function references in the script and in B are not counted here.
    EXPECT_EQ(names(standard), (QStringList { u"Abs"_s, u"Get"_s, u"Get(AccountName)"_s, u"If"_s }));
    EXPECT_EQ(names(plugin), (QStringList { u"abs"_s, u"MyPlugin_Do"_s }));
    const BrowserItemPtr ifItem = itemNamed(standard, u"If"_s);
    EXPECT_EQ(ifItem->code, Q::standardFunction);
    EXPECT_EQ(ifItem->xmlNode, main);
    // If is called twice in Vis, so it counts 2 and lists Vis twice; both children are the same
    // item, compared by pointer.
    EXPECT_EQ(ifItem->detailData.value(u"STANDARDFUNCTION_Appearances"_s), u"2"_s);
    ASSERT_EQ(ifItem->children.size(), 2);
    EXPECT_EQ(ifItem->children.first(), ifItem->children.last()) << "one use item per calculation";
    // The use is the calling custom function.
    EXPECT_EQ(ifItem->children.first()->code, Q::customFunction);
    // Even in the plug-in list the item keeps the standard function code.
    EXPECT_EQ(itemNamed(plugin, u"abs"_s)->code, Q::standardFunction);

    const auto [allStandard, allPlugin] = controller->usage().buildBrowserItemListForFunctions(bothFiles(controller));
    const BrowserItemPtr allIf = itemNamed(allStandard, u"If"_s);
    EXPECT_EQ(allIf->code, Q::standardFunction_AGGREGATE);
    EXPECT_TRUE(allIf->xmlNode.isNull());
    // 3 adds Share's If to Main's two.
    EXPECT_EQ(allIf->detailData.value(u"STANDARDFUNCTION_Appearances"_s), u"3"_s);
    EXPECT_EQ(allIf->children.first()->detailData.value(u"AGGREGATE_FileName"_s), u"Main.fmp12"_s);
    EXPECT_EQ(allIf->children.last()->detailData.value(u"AGGREGATE_FileName"_s), u"Share.fmp12"_s);

    const auto [noneStandard, nonePlugin]
        = controller->usage().buildBrowserItemListForFunctions({ fileRoot(controller, u"Share.fmp12"_s) });
    // Share calls no plug-in function, so that list is a single nothing-found item while its
    // standard list still holds If.
    ASSERT_EQ(nonePlugin.size(), 1);
    EXPECT_EQ(nonePlugin.first()->code, Q::nothingfoundindicator);
    EXPECT_EQ(names(noneStandard), QStringList { u"If"_s });
}

// Asked for plug-ins only, the plug-in list is the one the full question
// gives (names, use counts, the uses and their files); the standard list is
// only its placeholder.
TEST(FunctionUsageTest, PluginsOnlyGiveTheSamePluginList)
{
    const QueryControllerPtr controller = usageController();
    // Main alone, both files, and Share alone, whose plug-in list is only the nothing-found item.
    for (const XmlNodeList &nodes : { XmlNodeList { fileRoot(controller, u"Main.fmp12"_s) }, bothFiles(controller),
             XmlNodeList { fileRoot(controller, u"Share.fmp12"_s) } }) {
        // Labels failures by the number of input files.
        SCOPED_TRACE(nodes.size());
        const BrowserItemList full = controller->usage().buildBrowserItemListForFunctions(nodes).second;
        // true asks for plug-ins only; the standard list is then a single nothing-found item.
        const auto [standard, plugin] = controller->usage().buildBrowserItemListForFunctions(nodes, true);
        ASSERT_EQ(standard.size(), 1);
        EXPECT_EQ(standard.first()->code, Q::nothingfoundindicator);
        ASSERT_EQ(names(plugin), names(full));
        // Item by item the code and details must match, and each use must point at the same node
        // with the same details, including its file name.
        for (qsizetype i = 0; i < full.size(); ++i) {
            EXPECT_EQ(plugin[i]->code, full[i]->code);
            EXPECT_EQ(plugin[i]->detailData, full[i]->detailData);
            ASSERT_EQ(plugin[i]->children.size(), full[i]->children.size());
            for (qsizetype c = 0; c < full[i]->children.size(); ++c) {
                EXPECT_EQ(plugin[i]->children[c]->xmlNode, full[i]->children[c]->xmlNode);
                EXPECT_EQ(plugin[i]->children[c]->detailData, full[i]->children[c]->detailData);
            }
        }
    }
}

namespace {

// Compares the walk with the XPath union it replaces on every report of a
// controller; returns the number of nodes found.
qsizetype compareMentionSearches(const QueryControllerPtr &controller)
{
    qsizetype found = 0;
    // Each report of the controller, largest first, is searched both ways.
    for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
        SCOPED_TRACE(file->fileName.toStdString());
        const XmlNode root = file->xmlDocument->node();
        const XmlNodeList byWalk = mentionNodesByWalk(root);
        const XmlNodeList byXPath = mentionNodesByXPath(root);
        // List equality requires the same nodes in the same order.
        EXPECT_EQ(byWalk, byXPath);
        // Counts what the XPath found, so the caller can require the searches to find something.
        found += byXPath.size();
    }
    return found;
}

} // namespace

TEST(GlobalVariablesTest, MentionWalkFindsWhatTheXPathFinds)
{
    // More than five nodes in the usage reports shows the two searches do not agree merely by both
    // being empty; the other controllers are only compared.
    EXPECT_GT(compareMentionSearches(usageController()), 5);
    compareMentionSearches(shopController());
    compareMentionSearches(loadDDRIntoController(sampleSummaryPath()));
    compareMentionSearches(loadDDRIntoController(fixturePath(u"reportcard/Summary.xml"_s)));

    // Steps in steps (the outermost step with an enable attribute decides),
    // text split by markup, CDATA, near misses of every place, a path list
    // of a file reference outside the file's data sources, and a path list
    // element inside a file reference (after the reference's own attribute).
    const char odd[] = R"xml(<FMPReport><File name="Odd.fmp12">
<ExternalDataSourcesCatalog><FileReference id="1" name="A" pathList="$$p">
<UniversalPathList>file:$$u</UniversalPathList></FileReference>
<FileReference id="2" name="B" pathList="file:x"/></ExternalDataSourcesCatalog>
<Other><ExternalDataSourcesCatalog><FileReference pathList="$$no"/></ExternalDataSourcesCatalog></Other>
<Step enable="False" id="141"><Name>$$off</Name><Step enable="True"><Field>$$stilloff</Field></Step></Step>
<Step id="141"><Name>$$on</Name><Step enable="False"><Field>$$innerOff</Field></Step>
<Step enable="True"><Field>$$innerOn</Field></Step></Step>
<Step id="142"><Name>$$notSetVariable</Name><InputFields><InputField><Field>$$in</Field></InputField></InputFields>
<InputField><Field>$$notInInputFields</Field></InputField></Step>
<Calc><Chunk type="NoRef">1 + $<b/>$split</Chunk><Chunk type="NoRef">$<b>$</b>joined</Chunk>
<Chunk type="FieldRef">$$field</Chunk><Chunk type="NoRef"><![CDATA[$$cdata]]></Chunk><Chunk type="NoRef"/></Calc>
<TextObj><CharacterStyleVector><Style><Data>&lt;&lt;$$merge&gt;&gt;</Data><Data>$$plain</Data></Style></CharacterStyleVector></TextObj>
<Style><Data>&lt;&lt;$$noTextObj&gt;&gt;</Data></Style><Field>$$notInStep</Field>
</File><File name="Second"><ExternalDataSourcesCatalog><FileReference pathList="$$second"/></ExternalDataSourcesCatalog></File>
</FMPReport>)xml";
    // A report named only for this test, built like the usage reports.
    const QueryControllerPtr controller = controllerForReports({ { u"Odd.fmp12"_s, odd, 100 } });
    // An exact count, so a node that both searches drop or add in the same way still fails.
    EXPECT_EQ(compareMentionSearches(controller), 10);
}

TEST(GlobalVariablesTest, MentionWalkFindsWhatTheXPathFindsOnRealExports)
{
    // Needs the real DDR exports to be present.
    VANTREL_REQUIRE_DDR_SAMPLES();
    qsizetype found = 0;
    for (const QString &summary : realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        found += compareMentionSearches(loadDDRIntoController(summary));
    }
    // At least one node over all exports, so agreement is not only on empty results.
    EXPECT_GT(found, 0);
}
