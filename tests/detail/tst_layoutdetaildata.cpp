/*
 * Tests the detail data for layouts, layout folders and themes, plus two theme helpers: id parsing
 * and style object counting. Layout and folder checks first compare the whole key set against
 * kLayoutKeys through expectedKeys, then single values. Theme checks cover keys, the decimal and
 * hexadecimal ids and the layout and style counts. A parameterized suite fixes exactly which
 * hexadecimal strings parseThemeId accepts. The last test runs every layout and theme of three
 * sample files through the controller.
 */
#include "familiesfixture.h"

#include "detail/layoutdetaildata.h"

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::test::detail;

namespace {

// Layouts and layout folders alike must produce this set, after expectedKeys with true, so a new
// layout key has to be added here.
const std::initializer_list<const char *> kLayoutKeys = {
    "COMMON_FMPID",      "LAYOUT_ObjectCount",   "LAYOUT_ScriptTriggers", "LAYOUT_Theme",
    "LAYOUT_CustomStyleCount", "LAYOUT_CustomMenuSet", "LAYOUT_BaseTO",  "LAYOUT_Width",
    "LAYOUT_Quickfind",  "LAYOUT_IncludeInMenu", "LAYOUT_Indicator",      "LAYOUT_FieldFramesCurrent",
    "LAYOUT_FieldFrames", "LAYOUT_SaveRecord",   "LAYOUT_Path"};

TEST(LayoutDetailData, LayoutKeysFromTheLayoutElement)
{
    const DetailData data =
        familiesDetailData(QStringLiteral("//Layout[@name='Order Detail']"), XMLQueryType::layout);
    EXPECT_EQ(sortedKeys(data), expectedKeys(kLayoutKeys, true));
    // The count of 16 agrees with the sixteen objects the layout object tests collect from this
    // layout once parameter objects are left out. The standard menu set reads as a bracketed name
    // rather than as empty.
    const std::pair<const char *, const char *> expected[] = {
        {"COMMON_FMPID", "1"},
        // Objects in portals and tab controls count; a button's parameter object does not.
        {"LAYOUT_ObjectCount", "16"},
        {"LAYOUT_ScriptTriggers", "OnLayoutEnter, OnRecordLoad"},
        {"LAYOUT_Theme", "Harbour"},
        {"LAYOUT_CustomStyleCount", "2"},
        {"LAYOUT_CustomMenuSet", "[Standard FileMaker Menus]"},
        {"LAYOUT_BaseTO", "Orders"},
        {"LAYOUT_Width", "800"},
        {"LAYOUT_Quickfind", "True"},
        {"LAYOUT_IncludeInMenu", "True"},
        {"LAYOUT_Indicator", "False"},
        {"LAYOUT_FieldFramesCurrent", "True"},
        {"LAYOUT_FieldFrames", "False"},
        {"LAYOUT_SaveRecord", "True"},
        {"LAYOUT_Path", ""},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(utf8(data.value(QString::fromLatin1(key))), value) << key;
    // The nested field's hide condition calls Let: the layout calls a function.
    EXPECT_FALSE(data.value(QStringLiteral("SCRIPT_Evaluate")).isEmpty());
}

// The path lists the enclosing folders outermost first, joined by "/", without the layout's own
// name. A layout with no objects counts "0", and its Quickfind and function flags stay empty.
TEST(LayoutDetailData, LayoutInFoldersAndTheFolderItself)
{
    const DetailData nested = familiesDetailData(QStringLiteral("//Layout[@name='Nested']"), XMLQueryType::layout);
    EXPECT_EQ(utf8(nested.value(QStringLiteral("LAYOUT_Path"))), "Outer/Inner");
    EXPECT_EQ(utf8(nested.value(QStringLiteral("LAYOUT_CustomMenuSet"))), "Orders Menus");
    EXPECT_EQ(utf8(nested.value(QStringLiteral("LAYOUT_ObjectCount"))), "0");
    EXPECT_EQ(utf8(nested.value(QStringLiteral("LAYOUT_Quickfind"))), "");
    for (const char *key : kFunctionFlagKeys)
        EXPECT_EQ(utf8(nested.value(QString::fromLatin1(key))), "") << key;

    // The folder shares the layout key set but fills only what applies to a folder. Its path holds
    // only its parents ("Outer", not "Outer/Inner"), and width, counts, menu set and function keys
    // stay empty.
    const DetailData folder = familiesDetailData(QStringLiteral("//Group[@name='Inner']"), XMLQueryType::layoutGroup);
    EXPECT_EQ(sortedKeys(folder), expectedKeys(kLayoutKeys, true));
    EXPECT_EQ(utf8(folder.value(QStringLiteral("COMMON_FMPID"))), "3");
    EXPECT_EQ(utf8(folder.value(QStringLiteral("LAYOUT_Path"))), "Outer");
    EXPECT_EQ(utf8(folder.value(QStringLiteral("LAYOUT_IncludeInMenu"))), "True");
    for (const char *key : {"LAYOUT_Width", "LAYOUT_ObjectCount", "LAYOUT_CustomMenuSet", "SCRIPT_TakesParameters",
                            "SCRIPT_UserDefined2"})
        EXPECT_EQ(utf8(folder.value(QString::fromLatin1(key))), "") << key;
}

TEST(ThemeDetailData, KeysAndLayoutCounts)
{
    // Selecting by name and @group picks the Harbour entry that has a group attribute. Its id 10
    // reads "10" in decimal and "0A" as two uppercase hex digits.
    const DetailData harbour = familiesDetailData(QStringLiteral("//Theme[@name='Harbour' and @group]"), XMLQueryType::theme);
    EXPECT_EQ(sortedKeys(harbour),
              sortedList({"COMMON_FMPID", "COMMON_FMPID_HEXADECIMAL", "THEME_CustomStyleCount", "THEME_LayoutCount",
                          "THEME_DefaultStyleObjectCount", "THEME_CustomStyleObjectCount", "THEME_Locale",
                          "THEME_Group", "THEME_Version", "THEME_InternalName"}));
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("COMMON_FMPID"))), "10");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("COMMON_FMPID_HEXADECIMAL"))), "0A");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_CustomStyleCount"))), "1");
    // One layout at top level, one two folders down.
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_LayoutCount"))), "2");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_Locale"))), "en");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_Group"))), "Harbour");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_Version"))), "2");
    EXPECT_EQ(utf8(harbour.value(QStringLiteral("THEME_InternalName"))), "com.example.harbour");
    EXPECT_NE(utf8(harbour.value(QStringLiteral("THEME_DefaultStyleObjectCount"))), "0");

    // COMMON_FMPID is not the id attribute used to select the theme: the element with id 11
    // reports "17". A theme that no layout uses gets "0" for its layout and style counts.
    const DetailData unused = familiesDetailData(QStringLiteral("//Theme[@id='11']"), XMLQueryType::theme);
    EXPECT_EQ(utf8(unused.value(QStringLiteral("COMMON_FMPID"))), "17");
    EXPECT_EQ(utf8(unused.value(QStringLiteral("THEME_LayoutCount"))), "0");
    EXPECT_EQ(utf8(unused.value(QStringLiteral("THEME_DefaultStyleObjectCount"))), "0");
    EXPECT_EQ(utf8(unused.value(QStringLiteral("THEME_CustomStyleObjectCount"))), "0");
}

// name labels the generated test, id is the text parsed, and value is the expected number, with
// std::nullopt meaning the text is rejected.
struct ThemeIdCase {
    const char *name;
    const char *id;
    std::optional<quint64> value;
};

class ThemeIdParsing : public ::testing::TestWithParam<ThemeIdCase>
{
};

TEST_P(ThemeIdParsing, ReadsUnsigned64BitHexadecimal)
{
    EXPECT_EQ(vantrel::detail::parseThemeId(QString::fromLatin1(GetParam().id)), GetParam().value);
}

// Hex digits of either case are accepted, and up to sixteen significant digits fit. Leading zeros
// do not count toward the limit: the twenty-character "00000000000000000001" gives 1, while
// seventeen significant digits overflow. Empty text, a 0x prefix, a leading blank, a sign and
// non-hex digits are all rejected. The lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeIdParsing,
    ::testing::Values(ThemeIdCase{"TwoDigits", "0A", 10}, ThemeIdCase{"UpperCase", "1A", 26},
                      ThemeIdCase{"LowerCase", "ff", 255}, ThemeIdCase{"BeyondOneByte", "100", 256},
                      ThemeIdCase{"SixteenDigits", "FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},
                      ThemeIdCase{"LeadingZerosDoNotOverflow", "00000000000000000001", 1},
                      ThemeIdCase{"Overflow", "10000000000000000", std::nullopt},
                      ThemeIdCase{"Empty", "", std::nullopt}, ThemeIdCase{"Prefix", "0x1A", std::nullopt},
                      ThemeIdCase{"Blank", " 1A", std::nullopt}, ThemeIdCase{"Sign", "-1", std::nullopt},
                      ThemeIdCase{"NotHexadecimal", "G1", std::nullopt}),
    [](const ::testing::TestParamInfo<ThemeIdCase> &info) { return std::string(info.param.name); });

// Index keys are made of a first segment, an id and a style name joined by "//". The id segment
// must match whole, so "1" never picks up the "11" entries. Worked through: F/1 gives 2 for
// XYZ_Qel_DEFAULT_ZYX and 1 for Accent, hence (2, 1). F/11 gives 1, and 3 + 2 = 5 from the other
// styles, hence (1, 5). G/1 gives (0, 4). An unknown id or an empty index gives (0, 0).
TEST(ThemeDetailData, StyleCountsKeepThemesWithPrefixIdsApart)
{
    // Only the list size feeds the counts, so lists of default nodes are enough.
    auto nodes = [](int n) { return XmlNodeList(n); };
    const QMap<QString, XmlNodeList> index{
        {QStringLiteral("F//1//XYZ_Qel_DEFAULT_ZYX"), nodes(2)}, {QStringLiteral("F//1//Accent"), nodes(1)},
        {QStringLiteral("F//11//Accent"), nodes(3)},             {QStringLiteral("F//11//XYZ_Qel_DEFAULT_ZYX"), nodes(1)},
        {QStringLiteral("F//11//Quiet"), nodes(2)},              {QStringLiteral("G//1//Accent"), nodes(4)},
    };
    using Counts = std::pair<qsizetype, qsizetype>;
    EXPECT_EQ(vantrel::detail::themeStyleObjectCounts(index, QStringLiteral("F"), QStringLiteral("1")), Counts(2, 1));
    EXPECT_EQ(vantrel::detail::themeStyleObjectCounts(index, QStringLiteral("F"), QStringLiteral("11")), Counts(1, 5));
    EXPECT_EQ(vantrel::detail::themeStyleObjectCounts(index, QStringLiteral("G"), QStringLiteral("1")), Counts(0, 4));
    EXPECT_EQ(vantrel::detail::themeStyleObjectCounts(index, QStringLiteral("F"), QStringLiteral("2")), Counts(0, 0));
    EXPECT_EQ(vantrel::detail::themeStyleObjectCounts({}, QStringLiteral("F"), QStringLiteral("1")), Counts(0, 0));
}

// Every sample layout must carry exactly the layout key set and report its own id attribute as
// COMMON_FMPID. Every sample theme must report "1" and be used by at least one layout.
TEST(LayoutDetailData, EveryLayoutAndThemeOfTheSampleGetsItsKeys)
{
    for (const QString &file : {QStringLiteral("Orders.fmp12"), QStringLiteral("Customers.fmp12"), QStringLiteral("Products.fmp12")}) {
        const XmlNodeList layouts = sampleNodes(file, QStringLiteral("//LayoutCatalog//Layout"));
        // Guards against the loop passing without checking anything if no layouts were found.
        EXPECT_FALSE(layouts.isEmpty());
        for (const XmlNode &layout : layouts) {
            const DetailData data = sampleController()->detailDataForBrowserItem(*itemFor(layout, XMLQueryType::layout));
            EXPECT_EQ(sortedKeys(data), expectedKeys(kLayoutKeys, true));
            EXPECT_EQ(data.value(QStringLiteral("COMMON_FMPID")), attributeValue(layout, "id"));
        }
        for (const XmlNode &theme : sampleNodes(file, QStringLiteral("//ThemeCatalog/Theme"))) {
            const DetailData data = sampleController()->detailDataForBrowserItem(*itemFor(theme, XMLQueryType::theme));
            EXPECT_EQ(utf8(data.value(QStringLiteral("COMMON_FMPID"))), "1");
            EXPECT_NE(utf8(data.value(QStringLiteral("THEME_LayoutCount"))), "0");
        }
    }
}

} // namespace
