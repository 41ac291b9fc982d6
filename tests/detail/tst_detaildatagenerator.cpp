/*
 * Tests the detail data that browser items get from DetailDataGenerator and the query controller:
 * which item kinds get a key family, key counts and values for the sample's tables, fields,
 * scripts, folders and steps, and that concurrent requests match sequential ones. The first tests
 * use the fixture document with a generator that has no controller. SampleDetailData loads the
 * sample DDR once per suite into a shared controller. RealDDRDetailData walks every summary under
 * the samples folder, when that folder exists.
 */
#include "detailfixture.h"

#include "common/loadedddr.h"
#include "detail/detailsupport.h"
#include "detail/scriptcomplexity.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"

#include <QtCore/QDirIterator>

#include <vector>

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::test::detail;

namespace {

// An item built on a null XmlNode gives empty detail data whatever its kind, so the kind alone
// never produces keys.
TEST(DetailDataDispatch, ItemWithoutElementGivesNothingForAnyKind)
{
    DetailDataGenerator generator;
    for (XMLQueryType code : {XMLQueryType::table, XMLQueryType::tableField, XMLQueryType::script,
                              XMLQueryType::scriptGroup, XMLQueryType::step, XMLQueryType::reference,
                              XMLQueryType::layout, XMLQueryType::theme, XMLQueryType::relationshipB}) {
        EXPECT_TRUE(generator.detailDataForBrowserItem(*itemFor(XmlNode(), code)).isEmpty()) << int(code);
    }
}

// The same table node is paired with unrelated kinds, so the empty results show that dispatch goes
// by the item's code and not by the element.
TEST(DetailDataDispatch, KindsWithoutFamilyGiveNothingEvenWithAnElement)
{
    DetailDataGenerator generator;
    const XmlNode table = fixtureNode("//BaseTable[@name='Items']");
    const XmlNode object = fixtureNode("//Object[@name='codeField']");
    EXPECT_TRUE(generator.detailDataForBrowserItem(*itemFor(table, XMLQueryType::tables)).isEmpty());
    EXPECT_TRUE(generator.detailDataForBrowserItem(*itemFor(object, XMLQueryType::layoutObjectField)).isEmpty());
    EXPECT_TRUE(generator.detailDataForBrowserItem(*itemFor(table, XMLQueryType::customFunction)).isEmpty());
    EXPECT_TRUE(generator.detailDataForBrowserItem(*itemFor(table, XMLQueryType::themeCustomStyle)).isEmpty());
}

// One Field element requested as tableFieldNumber gets the full field family with validation,
// while as serializedField it gets the serial family, which has the next serial value but no
// validation.
TEST(DetailDataDispatch, TheSameElementGivesTheFamilyOfTheItemsKind)
{
    DetailDataGenerator generator;
    const XmlNode field = fixtureNode("//Field[@name='Serial']");
    const DetailData full = generator.detailDataForBrowserItem(*itemFor(field, XMLQueryType::tableFieldNumber));
    const DetailData serial = generator.detailDataForBrowserItem(*itemFor(field, XMLQueryType::serializedField));
    EXPECT_TRUE(full.contains(QStringLiteral("TABLEFIELD_Validation")));
    EXPECT_FALSE(serial.contains(QStringLiteral("TABLEFIELD_Validation")));
    EXPECT_TRUE(serial.contains(QStringLiteral("TABLEFIELD_SerialNext")));
}

TEST(DetailSupport, SortsNodesByNameInFileBrowserOrder)
{
    XmlParseResult parsed = XmlDocument::parse("<a><n name=\"Lines 10\"/><n name=\"lines 2\"/></a>");
    ASSERT_TRUE(parsed.ok());
    XmlNodeList nodes = xpathNodes(parsed.document->node(), "/a/n");
    sortNodesByName(nodes);
    EXPECT_EQ(utf8(attributeValue(nodes.value(0), "name")), "lines 2");
    EXPECT_EQ(utf8(attributeValue(nodes.value(1), "name")), "Lines 10");

    QStringList plain{QStringLiteral("Lines 10"), QStringLiteral("lines 2")};
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(utf8(plain.first()), "Lines 10");
}

// ---- the sample DDR ------------------------------------------------------

class SampleDetailData : public testing::Test
{
protected:
    // The sample is loaded once for the whole suite and released after the last test, so every
    // test reads the same controller.
    static void SetUpTestSuite() { controller = loadDDRIntoController(sampleSummaryPath()); }
    static void TearDownTestSuite() { controller.reset(); }

    // Returns a null node when Orders.fmp12 is not loaded or has no document; otherwise it returns
    // the first match of the expression.
    static XmlNode ordersNode(const char *expression)
    {
        const XMLFileDataPtr file = loadedFile(controller, QStringLiteral("Orders.fmp12"));
        if (!file || !file->xmlDocument)
            return {};
        return xpathFirstNode(file->xmlDocument->node(), expression);
    }

    // Unlike itemFor, the item is created with the suite's controller, and the request goes
    // through the controller's facade rather than a bare generator.
    static DetailData detailData(const XmlNode &node, XMLQueryType code)
    {
        return controller->detailDataForBrowserItem(*BrowserItem::create(QStringLiteral("item"), code, node, controller));
    }

    static inline QueryControllerPtr controller;
};

TEST_F(SampleDetailData, TableAndFieldKeys)
{
    const DetailData table = detailData(ordersNode("//BaseTable[@name='Orders']"), XMLQueryType::table);
    EXPECT_EQ(sortedKeys(table).size(), 10);
    EXPECT_EQ(utf8(table.value(QStringLiteral("COMMON_FMPID"))), "129");
    EXPECT_EQ(utf8(table.value(QStringLiteral("TABLE_RecordCount"))), "1873");
    EXPECT_EQ(utf8(table.value(QStringLiteral("TABLE_Source"))), "FileMaker");

    const XmlNode orderId = ordersNode("//BaseTable[@name='Orders']/FieldCatalog/Field[@name='OrderID']");
    const DetailData field = detailData(orderId, XMLQueryType::tableFieldNumber);
    // The count is 17 field keys plus the 6 function-flag keys of kFunctionFlagKeys; Repetitions
    // is present but empty for this field.
    EXPECT_EQ(field.size(), 17 + 6);
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_TableName"))), "Orders");
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_AutoEntry"))), "Serial");
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_Validation"))), "Not Empty/Unique");
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_Serial"))), "True");
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_Indexed"))), "All");
    EXPECT_EQ(utf8(field.value(QStringLiteral("TABLEFIELD_Repetitions"))), "");

    // The serial family has 11 keys and no function flags; here the next serial 1874 is one past
    // the table's record count of 1873.
    const DetailData serial = detailData(orderId, XMLQueryType::serializedField);
    EXPECT_EQ(serial.size(), 11);
    EXPECT_EQ(utf8(serial.value(QStringLiteral("TABLEFIELD_SerialNext"))), "1874");
    EXPECT_EQ(utf8(serial.value(QStringLiteral("TABLEFIELD_SerialGenerate"))), "OnCreation");
}

TEST_F(SampleDetailData, ScriptFolderAndStepKeys)
{
    const XmlNode startup = ordersNode("/FMPReport/File/ScriptCatalog/Group[@name='Startup']/Script[@name='Startup']");
    const DetailData script = detailData(startup, XMLQueryType::script);
    // The count is 15 script keys plus 6 function-flag keys; 8 active plus 1 inactive give the 9
    // steps.
    EXPECT_EQ(script.size(), 15 + 6);
    EXPECT_EQ(utf8(script.value(QStringLiteral("COMMON_FMPID"))), "2");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_StepCount"))), "9");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_StepCountActive"))), "8");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_StepCountInactive"))), "1");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_StepCountComment"))), "2");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_CallsScripts"))), "True");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_CallsRemoteScripts"))), "False");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_Path"))), "Startup");
    EXPECT_EQ(utf8(script.value(QStringLiteral("SCRIPT_CyclomaticComplexity"))), "1");

    const DetailData folder = detailData(ordersNode("/FMPReport/File/ScriptCatalog/Group[@name='Navigation']"),
                                         XMLQueryType::scriptGroup);
    // A folder gets 17 keys and no function-flag keys.
    EXPECT_EQ(folder.size(), 17);
    EXPECT_EQ(utf8(folder.value(QStringLiteral("COMMON_FMPID"))), "4");

    // Step[9] is Startup's last step and its disabled one, which agrees with the inactive count of
    // 1 above; the step family has 7 keys plus the 6 flags.
    const DetailData step = detailData(xpathFirstNode(startup, "./StepList/Step[9]"), XMLQueryType::step);
    EXPECT_EQ(step.size(), 7 + 6);
    EXPECT_EQ(utf8(step.value(QStringLiteral("STEP_StepNumber"))), "9");
    EXPECT_EQ(utf8(step.value(QStringLiteral("STEP_Disabled"))), "True");
    EXPECT_EQ(utf8(step.value(QStringLiteral("STEP_ScriptName"))), "Startup");
    EXPECT_EQ(utf8(step.value(QStringLiteral("STEP_GroupPath"))), "Startup");
}

// The complete text is the engine's step listing of the script, one line per
// step, joined with carriage returns.
TEST_F(SampleDetailData, CompleteTextIsTheEnginesStepListing)
{
    // The expected text has curly quotes around the layout name and a carriage return between the
    // two steps.
    const XmlNode script = ordersNode("/FMPReport/File/ScriptCatalog/Group/Script[@name='Go to Dashboard']");
    EXPECT_EQ(utf8(detailData(script, XMLQueryType::script).value(QStringLiteral("SCRIPT_CompleteText"))),
              "Go to Layout [ \u201CDashboard\u201D (Orders) ]\rRefresh Window");
}

// A node paired with the item kind it is requested as.
struct SampleItem {
    XmlNode node;
    XMLQueryType code;
};

// Collects every node that each expression finds in each loaded file, with its kind, and skips
// files without a document; one node can appear under several kinds, since a serialized Field is
// also in the plain field list.
std::vector<SampleItem> sampleItems(const QueryControllerPtr &controller)
{
    // The serialized-field expression climbs from Serial through AutoEnter back to its Field, so
    // only fields with a serial auto-entry are listed; Script[StepList] leaves out scripts without
    // a step list.
    static const std::pair<const char *, XMLQueryType> kLists[] = {
        {"/FMPReport/File/BaseTableCatalog/BaseTable", XMLQueryType::table},
        {"/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field", XMLQueryType::tableField},
        {"/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field/AutoEnter/Serial/../..",
         XMLQueryType::serializedField},
        {"/FMPReport/File/ScriptCatalog//Script[StepList]", XMLQueryType::script},
        {"/FMPReport/File/ScriptCatalog//Group", XMLQueryType::scriptGroup},
        {"/FMPReport/File/ScriptCatalog//Step", XMLQueryType::step},
        {"//Chunk[@type='FieldRef']/Field", XMLQueryType::tableField_Reference},
        {"//Field[@table]", XMLQueryType::reference},
    };
    std::vector<SampleItem> items;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        if (!file->xmlDocument)
            continue;
        for (const auto &[expression, code] : kLists) {
            for (const XmlNode &node : xpathNodes(file->xmlDocument->node(), expression))
                items.push_back({node, code});
        }
    }
    return items;
}

// Many requests at once through the engine's facade give what the same
// requests give one after another.
TEST_F(SampleDetailData, ConcurrentRequestsGiveTheSequentialResults)
{
    const std::vector<SampleItem> items = sampleItems(controller);
    // The floor on the item count keeps the test from passing on a nearly empty list.
    ASSERT_GT(items.size(), 500u);
    // The browser items are built once and shared by both passes, so the two passes read the same
    // objects.
    BrowserItemList browserItems;
    for (const SampleItem &item : items)
        browserItems.append(BrowserItem::create(QStringLiteral("item"), item.code, item.node, controller));

    std::vector<DetailData> sequential(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        sequential[i] = controller->detailDataForBrowserItem(*browserItems[qsizetype(i)]);

    std::vector<DetailData> concurrent(items.size());
    // Each index writes only its own slot of the presized vector, so no two workers ever write the
    // same element.
    Dispatch::concurrentForEach(items.size(), [&](std::size_t i) {
        concurrent[i] = controller->detailDataForBrowserItem(*browserItems[qsizetype(i)]);
    });

    for (std::size_t i = 0; i < items.size(); ++i) {
        // Requiring a non-empty sequential result stops both passes from agreeing on nothing.
        EXPECT_FALSE(sequential[i].isEmpty()) << i;
        EXPECT_EQ(concurrent[i], sequential[i]) << i;
    }
}

// Every script of the real exports: the family's metric agrees with the
// metric computed on its own; nothing crashes on any field or step.
TEST(RealDDRDetailData, EveryScriptFieldAndStepOfTheSamples)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Every Summary.xml under the samples folder, at any depth, is loaded into its own controller.
    QDirIterator it(ddrSamplesDir(), {QStringLiteral("Summary.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int scripts = 0;
    while (it.hasNext()) {
        const QueryControllerPtr controller = loadDDRIntoController(it.next());
        for (const SampleItem &item : sampleItems(controller)) {
            const DetailData data = controller->detailDataForBrowserItem(
                *BrowserItem::create(QStringLiteral("item"), item.code, item.node, controller));
            EXPECT_FALSE(data.isEmpty());
            if (item.code == XMLQueryType::script) {
                ++scripts;
                // The family's value must equal scriptCyclomaticComplexity run on the same node
                // and formatted as a decimal string.
                EXPECT_EQ(data.value(QStringLiteral("SCRIPT_CyclomaticComplexity")),
                          QString::number(scriptCyclomaticComplexity(item.node)));
            }
        }
    }
    // At least one script must have been checked, so a samples folder holding no scripts cannot
    // pass silently.
    EXPECT_GT(scripts, 0);
}

} // namespace
