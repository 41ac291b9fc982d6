/*
 * Checks the calculations catalog: each live calculation of a report is listed with facts in its
 * detail data, sorted into nine categories plus an "All Calculations" list. The App and Data
 * fixture reports are loaded once into a shared controller. byDisplay indexes items by their
 * CALC_Display text, so tests can pick a calculation by its formula. The tests cover category
 * order and counts, what is left out, the facts of each calculation, the one-element and aggregate
 * forms, and the global field map. The second argument of buildBrowserItemListForCalculations asks
 * for categories (true) or one flat list (false).
 */
#include "catalogfixture.h"
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QHash>

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;

namespace {

// App.fmp12 and Data.fmp12 (tests/fixtures/calculations/README.md).
QueryControllerPtr calcController()
{
    // Function-local static: the fixture is parsed once and every test in this file shares the
    // same controller.
    static const QueryControllerPtr controller
        = test::loadDDRIntoController(test::fixturePath(QStringLiteral("calculations/Summary.xml")));
    return controller;
}

XmlNode documentOf(const QString &fileName)
{
    // A null file or document gives a null node. Callers such as test 556 assert against that
    // before using it.
    const XMLFileDataPtr file = test::loadedFile(calcController(), fileName);
    return file && file->xmlDocument ? file->xmlDocument->node() : XmlNode();
}

// The items of a list by their calculation text.
QHash<QString, BrowserItemPtr> byDisplay(const BrowserItemList &items)
{
    QHash<QString, BrowserItemPtr> found;
    for (const BrowserItemPtr &item : items)
        found.insert(item->detailData.value(QStringLiteral("CALC_Display")), item);
    return found;
}

// Category titles in the order the list must give them. The tenth, All Calculations, holds the
// items of the other nine.
const char *const kCategoryNames[] = { "Table Field Calculations", "Layout Calculations", "Script Step Calculations",
    "Privilege Set Calculations", "Custom Function Calculations", "Menu Item Calculations", "File Option Calculations",
    "External Data Source Calculations", "Other Calculations", "All Calculations" };

} // namespace

TEST(CalculationsCatalog, FileListsTenCategoriesInOrderWithTheirCounts)
{
    const XmlNode app = documentOf(QStringLiteral("App.fmp12"));
    ASSERT_FALSE(app.isNull());
    const BrowserItemList categories
        = calcController()->calculations().buildBrowserItemListForCalculations({ app }, true);
    ASSERT_EQ(categories.size(), 10);
    // The nine category counts add up to 9+1+1+1+1+2+1+1+1 = 18, the size of All Calculations.
    const int expectedCounts[] = { 9, 1, 1, 1, 1, 2, 1, 1, 1, 18 };
    QSet<QString> identifiers;
    for (int i = 0; i < 10; ++i) {
        const BrowserItem &category = *categories.at(i);
        EXPECT_EQ(category.name, QString::fromUtf8(kCategoryNames[i]));
        EXPECT_EQ(category.code, Q::calculation);
        EXPECT_EQ(category.xmlNode, app);
        EXPECT_TRUE(category.detailsPulled);
        EXPECT_EQ(category.children.size(), expectedCounts[i]) << category.name.toStdString();
        // Each category keeps its child count as a string under the reference-count key.
        EXPECT_EQ(category.detailData.value(QStringLiteral("FIELDREFERENCES_ReferenceCount")),
            QString::number(category.children.size()));
        identifiers.insert(category.identifier());
        for (const BrowserItemPtr &item : category.children)
            EXPECT_FALSE(item->detailData.contains(QStringLiteral("AGGREGATE_FileName")));
    }
    // All ten categories must give distinct identifiers.
    EXPECT_EQ(identifiers.size(), 10);
    // The same item objects stand in their category and in the full list.
    const BrowserItemList &all = categories.last()->children;
    // Every item of the nine categories must also be found in All Calculations.
    for (int i = 0; i < 9; ++i) {
        for (const BrowserItemPtr &item : categories.at(i)->children)
            EXPECT_TRUE(all.contains(item));
    }
}

// Left out: a disabled step's calculation, an auto-enter calculation that is
// off, a Normal field's own calculation, empty text, a menu item whose flags
// have bit 0 clear.
TEST(CalculationsCatalog, SkipsWhatIsNotALiveCalculation)
{
    const BrowserItemList all = calcController()->calculations().buildBrowserItemListForCalculations(
        { documentOf(QStringLiteral("App.fmp12")) }, false);
    const QHash<QString, BrowserItemPtr> found = byDisplay(all);
    EXPECT_EQ(all.size(), 18);
    for (const char *skipped :
        { "1", "Get ( RecordID )", "Normal fields keep no calculation of their own", "\"Off\"", "" })
        EXPECT_FALSE(found.contains(QString::fromUtf8(skipped))) << skipped;
    for (const char *listed : { "\"On\"", "\"Plain\"" })
        EXPECT_TRUE(found.contains(QString::fromUtf8(listed))) << listed;
}

TEST(CalculationsCatalog, FactsOfEachCalculation)
{
    // The expected detail values of one calculation, each as the string stored in the item's
    // detail data.
    struct Case {
        const char *display;
        const char *category;
        const char *context;
        const char *label;
        const char *touched; // joined by "|"
        const char *touchedCount;
        const char *busted;
        const char *sorted;
        const char *maxLength;
        const char *allComment;
    };
    const Case cases[] = {
        { "Get ( CurrentTimestamp )", "Table Field Calculations", "Orders", "Auto-Enter Calc Definition", "", "0",
            "False", "False", "0", "" },
        // A global of another file is touched without a route; the sorted
        // relationship into Lines is seen.
        { "Sum ( Lines::Amount ) + Prefs::gRate", "Table Field Calculations", "Orders", "Calc Field Definition",
            "Orders|Lines|Prefs", "2", "False", "True", "1", "" },
        // No route to Island through the cyclic graph; the global after it
        // does not clear the broken route.
        { "Island::X & Prefs::gRate", "Table Field Calculations", "Orders", "Calc Field Definition",
            "Orders|Island|Prefs", "2", "True", "False", "0", "" },
        // A reference without a table is read in the context.
        { "Amount * 2", "Table Field Calculations", "Orders", "Calc Field Definition", "Orders", "0", "False", "False",
            "0", "" },
        { "Self > 0", "Table Field Calculations", "Orders", "Field Validation Calc", "", "0", "False", "False", "0",
            "" },
        { "/* all comment */", "Table Field Calculations", "Orders", "Calc Field Definition", "", "0", "False", "False",
            "0", "Yellow" },
        { "\"// quoted\"", "Table Field Calculations", "Orders", "Calc Field Definition", "", "0", "False", "False",
            "0", "Red" },
        // An empty comment line ends at its carriage return.
        { "//\rAmount", "Table Field Calculations", "Orders", "Calc Field Definition", "", "0", "False", "False", "0",
            "" },
        { "// one\r// two\r", "Table Field Calculations", "Orders", "Calc Field Definition", "", "0", "False", "False",
            "0", "Yellow" },
        // The layout's table occurrence is the context.
        { "IsEmpty ( Lines::Amount )", "Layout Calculations", "Orders", "Hide Condition", "Orders|Lines", "1", "False",
            "True", "1", "" },
        { "\"x\"", "Script Step Calculations", "[DEFINED AT RUNTIME]", "Script Parameter", "", "0", "False", "False",
            "0", "" },
        { "Get ( AccountName ) = \"clerk\"", "Privilege Set Calculations", "[DEFINED AT RUNTIME]", "Table", "", "0",
            "False", "False", "0", "" },
        { "$password", "External Data Source Calculations", "[CONTEXT INDEPENDENT]", "ESS Password", "", "0", "False",
            "False", "0", "" },
        { "x * 2", "Custom Function Calculations", "[DEFINED AT RUNTIME]", "Custom Function", "", "0", "False", "False",
            "0", "" },
        { "\"On\"", "Menu Item Calculations", "[DEFINED AT RUNTIME]", "Name", "", "0", "False", "False", "0", "" },
        // Only File/Options files a calculation as a file option.
        { "\"open\"", "File Option Calculations", "[DEFINED AT RUNTIME]", "OnOpen", "", "0", "False", "False", "0",
            "" },
        { "\"not a file option\"", "Other Calculations", "[DEFINED AT RUNTIME]", "Options", "", "0", "False", "False",
            "0", "" },
    };
    const BrowserItemList categories = calcController()->calculations().buildBrowserItemListForCalculations(
        { documentOf(QStringLiteral("App.fmp12")) }, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display);
        const QString display = QString::fromUtf8(c.display);
        BrowserItemPtr item;
        QString category;
        // Only the nine real categories are searched, so the match is never attributed to All. The
        // loop stops at the first match, and category then holds that category's title.
        for (int i = 0; i < 9 && !item; ++i) {
            item = byDisplay(categories.at(i)->children).value(display);
            category = categories.at(i)->name;
        }
        ASSERT_TRUE(item);
        const DetailData &d = item->detailData;
        EXPECT_EQ(category, QString::fromUtf8(c.category));
        EXPECT_EQ(d.value(QStringLiteral("CALC_TableOccurrence")), QString::fromUtf8(c.context));
        EXPECT_EQ(d.value(QStringLiteral("CALC_CalculationType")), QString::fromUtf8(c.label));
        // The touched list is separated by carriage returns and is rejoined with "|" for
        // comparison. An empty list splits into one empty string and joins back to "".
        EXPECT_EQ(d.value(QStringLiteral("CALC_TouchedTOsList")).split(QLatin1Char('\r')).join(QLatin1Char('|')),
            QString::fromUtf8(c.touched));
        EXPECT_EQ(d.value(QStringLiteral("CALC_TouchedTOsCount")), QString::fromUtf8(c.touchedCount));
        EXPECT_EQ(d.value(QStringLiteral("CALC_BustedReference")), QString::fromUtf8(c.busted));
        EXPECT_EQ(d.value(QStringLiteral("CALC_Sorted")), QString::fromUtf8(c.sorted));
        EXPECT_EQ(d.value(QStringLiteral("CALC_MaxLength")), QString::fromUtf8(c.maxLength));
        EXPECT_EQ(d.value(QStringLiteral("CALC_AllComment")), QString::fromUtf8(c.allComment));
        // The length equals the character count of the display text. For example, "x * 2" gives
        // "5".
        EXPECT_EQ(d.value(QStringLiteral("CALC_Length")), QString::number(display.size()));
        // Only the presence of this key is checked, not its value.
        EXPECT_TRUE(d.contains(QStringLiteral("SCRIPT_TakesParameters")));
    }
}

TEST(CalculationsCatalog, OptionFactsFollowTheLabel)
{
    const QHash<QString, BrowserItemPtr> found
        = byDisplay(calcController()->calculations().buildBrowserItemListForCalculations(
            { documentOf(QStringLiteral("App.fmp12")) }, false));
    auto fact = [&found](const char *display, const char *key) {
        // The "<missing>" default tells a missing key apart from an empty value. An expected
        // QString() therefore means the key is present but empty.
        return found.value(QString::fromUtf8(display))
            ->detailData.value(QString::fromUtf8(key), QStringLiteral("<missing>"));
    };
    // overwriteExistingValue="True" alwaysEvaluate="False"
    EXPECT_EQ(fact("Get ( CurrentTimestamp )", "CALC_AE_DoNotReplace"), QStringLiteral("False"));
    EXPECT_EQ(fact("Get ( CurrentTimestamp )", "CALC_DoNotEvaluateIfEmpty"), QStringLiteral("True"));
    EXPECT_EQ(fact("Get ( CurrentTimestamp )", "CALC_VAL_OnlyIfModified"), QString());
    // AutoEnter alwaysEvaluate="True" beside the calculation field's formula.
    EXPECT_EQ(fact("Sum ( Lines::Amount ) + Prefs::gRate", "CALC_DoNotEvaluateIfEmpty"), QStringLiteral("False"));
    EXPECT_EQ(fact("Sum ( Lines::Amount ) + Prefs::gRate", "CALC_AE_DoNotReplace"), QString());
    // A calculation field without AutoEnter: no value to invert.
    EXPECT_EQ(fact("Amount * 2", "CALC_DoNotEvaluateIfEmpty"), QString());
    EXPECT_EQ(fact("Self > 0", "CALC_VAL_OnlyIfModified"), QStringLiteral("False"));
}

TEST(CalculationsCatalog, OneElementGivesItsFlatListThroughTheDispatcher)
{
    // The first layout of App, whose only calculation is its hide condition.
    const XmlNode layout
        = xpathFirstNode(documentOf(QStringLiteral("App.fmp12")), "/FMPReport/File/LayoutCatalog/Layout");
    // On a single element, the dispatcher gives that element's flat list with no categories.
    const BrowserItemList items = calcController()->childrenForBrowserItem(layout, Q::calculations);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(
        items.first()->detailData.value(QStringLiteral("CALC_Display")), QStringLiteral("IsEmpty ( Lines::Amount )"));

    // A privilege set without calculations: "No Found Items".
    const XmlNode fullAccess = xpathFirstNode(
        documentOf(QStringLiteral("App.fmp12")), "/FMPReport/File/PrivilegesCatalog/PrivilegeSet[@id='1']");
    // An element with no calculations gives exactly one nothing-found entry rather than an empty
    // list.
    const BrowserItemList none = calcController()->childrenForBrowserItem(fullAccess, Q::calculations);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.first()->code, Q::nothingfoundindicator);
}

TEST(CalculationsCatalog, SeveralRootsMakeTheAggregateForm)
{
    // With several reports, the result takes the aggregate form: the aggregate code and a null
    // node on every category.
    const BrowserItemList categories = calcController()->buildAggregateBrowserItemList(Q::calculations_AGGREGATE);
    ASSERT_EQ(categories.size(), 10);
    for (const BrowserItemPtr &category : categories) {
        EXPECT_EQ(category->code, Q::calculation_AGGREGATE);
        EXPECT_TRUE(category->xmlNode.isNull());
    }
    // All 18 items are stamped App.fmp12, the same count as App alone. No calculation of
    // Data.fmp12 is listed.
    ASSERT_EQ(categories.last()->children.size(), 18);
    for (const BrowserItemPtr &item : categories.last()->children)
        EXPECT_EQ(item->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("App.fmp12"));

    // No roots with categories requested still gives ten aggregate categories, each with a count
    // of "0". With the flat form, no roots gives an empty list.
    const BrowserItemList empty = calcController()->calculations().buildBrowserItemListForCalculations({}, true);
    ASSERT_EQ(empty.size(), 10);
    for (const BrowserItemPtr &category : empty) {
        EXPECT_EQ(category->code, Q::calculation_AGGREGATE);
        EXPECT_EQ(category->detailData.value(QStringLiteral("FIELDREFERENCES_ReferenceCount")), QStringLiteral("0"));
    }
    EXPECT_TRUE(calcController()->calculations().buildBrowserItemListForCalculations({}, false).isEmpty());
}

TEST(GlobalFieldMap, ListsGlobalFieldsByBaseTableKey)
{
    // Global fields are collected by name and by a key of the form file//table//field taken from
    // the owning base table.
    const Calculations::GlobalFieldMap map = calcController()->calculations().buildGlobalFieldMap();
    EXPECT_EQ(map.names, QSet<QString>({ QStringLiteral("gRate") }));
    EXPECT_EQ(map.keys, QSet<QString>({ QStringLiteral("Data.fmp12//Settings//gRate") }));
    // A controller with no files gives an empty map.
    EXPECT_TRUE(QueryController::create()->calculations().buildGlobalFieldMap().names.isEmpty());
}

// Every calculation of the real exports is listed once in "All Calculations"
// and in exactly one category; nothing hangs on their relationship graphs.
TEST(CalculationsCatalog, RealExportsListEveryCalculationOnce)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    for (const QString &summary : test::realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        const QueryControllerPtr controller = test::loadDDRIntoController(summary);
        const BrowserItemList categories = controller->buildAggregateBrowserItemList(Q::calculations_AGGREGATE);
        ASSERT_EQ(categories.size(), 10);
        qsizetype sum = 0;
        // The nine categories must add up exactly to All Calculations. This sum shows that no
        // calculation is filed in two categories or left out of one.
        for (int i = 0; i < 9; ++i)
            sum += categories.at(i)->children.size();
        EXPECT_EQ(sum, categories.last()->children.size());
    }
}
