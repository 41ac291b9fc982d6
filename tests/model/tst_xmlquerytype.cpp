/*
 * Tests the XMLQueryType enumeration and its helpers: name and value lookups both ways, the map
 * from an _AGGREGATE kind to its base kind, and preservesDDROrder. That last helper decides, per
 * kind, whether a list keeps DDR order, based on preference keys. The helpers at the top walk
 * every value below kXMLQueryTypeCount through queryTypeName, so a family of names can be compared
 * as a set of values. The PreservesDDROrder fixture removes its three preference keys before and
 * after each test, so no test sees values left in PreferenceStore::shared() by another.
 */
#include "model/xmlquerytype.h"
#include "platform/preferencestore.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <array>
#include <type_traits>

using namespace vantrel;

namespace {

// Casts straight to the enum with no range check, so callers pass only values below
// kXMLQueryTypeCount.
XMLQueryType kindOf(int value)
{
    return static_cast<XMLQueryType>(value);
}

// Collects every value whose name ends with the suffix; for example, "_Hierarchy" gives {245, 247,
// 308}.
QSet<int> valuesWithSuffix(const QString &suffix)
{
    QSet<int> values;
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        if (queryTypeName(kindOf(v)).endsWith(suffix))
            values.insert(v);
    }
    return values;
}

// Inclusive at both ends: range(65, 73) holds nine values.
QSet<int> range(int first, int last)
{
    QSet<int> values;
    for (int v = first; v <= last; ++v)
        values.insert(v);
    return values;
}

} // namespace

// Compile-time checks that the enum is stored as an unsigned 16-bit integer, so a change of
// underlying type fails the build rather than a test.
static_assert(sizeof(XMLQueryType) == 2);
static_assert(std::is_same_v<std::underlying_type_t<XMLQueryType>, std::uint16_t>);

TEST(XMLQueryType, EveryValueRoundTripsThroughItsNameAndValue)
{
    QSet<QString> seen;
    // Each name must be non-empty and unique, and value, name and kind must convert into one
    // another in every direction.
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        const QString name = queryTypeName(kindOf(v));
        ASSERT_FALSE(name.isEmpty()) << v;
        EXPECT_FALSE(seen.contains(name)) << qPrintable(name);
        seen.insert(name);
        EXPECT_EQ(queryTypeFromName(name), kindOf(v)) << qPrintable(name);
        EXPECT_EQ(queryTypeFromValue(v), kindOf(v));
        EXPECT_EQ(queryTypeValue(kindOf(v)), v);
    }
    EXPECT_EQ(queryTypeName(XMLQueryType::report), QStringLiteral("report"));
    // Names checked at fixed values catch a shift in the order, which a round trip alone would not
    // notice.
    EXPECT_EQ(queryTypeName(kindOf(221)), QStringLiteral("nothingfoundindicator"));
    EXPECT_EQ(queryTypeName(kindOf(222)), QStringLiteral("loadingplaceholder"));
    EXPECT_EQ(queryTypeName(kindOf(308)), QStringLiteral("predicate_Hierarchy"));
    EXPECT_EQ(queryTypeFromName(QStringLiteral("tables_AGGREGATE")), XMLQueryType::tables_AGGREGATE);
}

TEST(XMLQueryType, UnknownValuesAndNamesGiveNoKind)
{
    // Values outside 0 to count - 1 give no kind, including the 16-bit maximum. Names match only
    // exactly, so case and a trailing space matter, and a number's text is not read as a value.
    EXPECT_FALSE(queryTypeFromValue(-1).has_value());
    EXPECT_FALSE(queryTypeFromValue(kXMLQueryTypeCount).has_value());
    EXPECT_FALSE(queryTypeFromValue(65535).has_value());
    EXPECT_FALSE(queryTypeFromName(QString()).has_value());
    EXPECT_FALSE(queryTypeFromName(QStringLiteral("Tables")).has_value());
    EXPECT_FALSE(queryTypeFromName(QStringLiteral("tables ")).has_value());
    EXPECT_FALSE(queryTypeFromName(QStringLiteral("308")).has_value());
}

// The suffix families are scattered through the order, so a misspelt or
// shifted case name shows up as a family that no longer matches its values.
TEST(XMLQueryType, SuffixFamiliesHoldExactlyTheirMembers)
{
    // The aggregates are 41 values in 3 to 43, 12 scattered ones and 6 in 265 to 270, which makes
    // 59. The size check fails if the pieces overlap.
    QSet<int> aggregates = range(3, 43);
    aggregates += QSet<int>{45, 241, 243, 248, 256, 258, 272, 296, 298, 300, 304, 306};
    aggregates += range(265, 270);
    EXPECT_EQ(aggregates.size(), 59);
    EXPECT_EQ(valuesWithSuffix(QStringLiteral("_AGGREGATE")), aggregates);

    const QSet<int> grey{51, 75, 110, 116, 124, 130, 142, 145, 157, 161, 164, 169,
                         174, 179, 184, 187, 189, 192, 228, 231, 234, 237, 250, 273};
    EXPECT_EQ(valuesWithSuffix(QStringLiteral("_Grey")), grey);
    EXPECT_EQ(valuesWithSuffix(QStringLiteral("SHADOW")), range(65, 73));
    EXPECT_EQ(valuesWithSuffix(QStringLiteral("_SubReferences")), (QSet<int>{244, 246, 251, 252, 253, 254, 307}));
    EXPECT_EQ(valuesWithSuffix(QStringLiteral("_Hierarchy")), (QSet<int>{245, 247, 308}));

    // Flat is matched anywhere in the name, so kinds such as stepsFlat_AGGREGATE and
    // layoutObjectsFlat_Grey count too.
    QSet<int> flat;
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        if (queryTypeName(kindOf(v)).contains(QStringLiteral("Flat")))
            flat.insert(v);
    }
    EXPECT_EQ(flat, QSet<int>({4, 8, 9, 11, 12, 123, 124, 276, 286}) + range(227, 238));
}

TEST(XMLQueryType, BaseKindIsTheSameListInOneFile)
{
    // These _AGGREGATE kinds have no kind of the bare name and are their own base, as
    // pluginFunctions_AGGREGATE shows below.
    const QSet<int> gatheredWithoutTwin = QSet<int>{15, 45, 241, 298, 306} + range(33, 43);
    for (int v = 0; v < kXMLQueryTypeCount; ++v) {
        const XMLQueryType kind = kindOf(v);
        const XMLQueryType base = baseQueryType(kind);
        const QString name = queryTypeName(kind);
        // Every base must be a valid kind and map to itself, so applying baseQueryType twice
        // changes nothing.
        ASSERT_TRUE(queryTypeFromValue(queryTypeValue(base)).has_value()) << qPrintable(name);
        EXPECT_EQ(baseQueryType(base), base) << qPrintable(name);
        // Any other _AGGREGATE kind has, as its base, the kind named without the suffix, such as
        // tables_AGGREGATE to tables. Every non-aggregate kind is its own base.
        if (name.endsWith(QStringLiteral("_AGGREGATE")) && !gatheredWithoutTwin.contains(v)) {
            EXPECT_EQ(queryTypeName(base) + QStringLiteral("_AGGREGATE"), name);
        } else {
            EXPECT_EQ(base, kind) << qPrintable(name);
        }
    }
    EXPECT_EQ(baseQueryType(XMLQueryType::tables_AGGREGATE), XMLQueryType::tables);
    EXPECT_EQ(baseQueryType(XMLQueryType::unreferencedObjects_TOs_AGGREGATE), XMLQueryType::unreferencedObjects_TOs);
    EXPECT_EQ(baseQueryType(XMLQueryType::pluginFunctions_AGGREGATE), XMLQueryType::pluginFunctions_AGGREGATE);
    EXPECT_EQ(baseQueryType(XMLQueryType::tables), XMLQueryType::tables);
}

namespace {

// Preference keys read by preservesDDROrder; a true value makes it return false for the kinds that
// key governs.
const QString kAlmostEverything = QStringLiteral("NavSortAlmostEverything");
const QString kLayouts = QStringLiteral("NavSortLayouts");
const QString kScripts = QStringLiteral("NavSortScripts");

class PreservesDDROrder : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        for (const QString &key : {kAlmostEverything, kLayouts, kScripts})
            PreferenceStore::shared().remove(key);
    }
};

} // namespace

TEST_F(PreservesDDROrder, EachListFollowsItsOwnPreferenceOrNone)
{
    struct Case {
        XMLQueryType kind;
        const QString *key; // null: DDR order whatever the preferences say
    };
    const Case cases[] = {
        {XMLQueryType::steps, nullptr},
        {XMLQueryType::stepsFlat_AGGREGATE, nullptr},
        {XMLQueryType::layoutObjects, nullptr},
        {XMLQueryType::layoutObjectsFlat, nullptr},
        {XMLQueryType::indirectionSources_AGGREGATE, nullptr},
        {XMLQueryType::layouts, &kLayouts},
        {XMLQueryType::layoutsFlat_AGGREGATE, &kLayouts},
        {XMLQueryType::scripts, &kScripts},
        {XMLQueryType::scriptsFlat, &kScripts},
        {XMLQueryType::tables, &kAlmostEverything},
        {XMLQueryType::layout, &kAlmostEverything},
        {XMLQueryType::scriptsFlat_Grey, &kAlmostEverything},
        {XMLQueryType::layoutObjectsFlat_Grey, &kAlmostEverything},
    };

    // Missing keys read as false: everything keeps DDR order.
    for (const Case &c : cases)
        EXPECT_TRUE(preservesDDROrder(c.kind)) << qPrintable(queryTypeName(c.kind));

    // Walks all eight combinations: bit 0 for kAlmostEverything, bit 1 for kLayouts, bit 2 for
    // kScripts. For example, bits 5 turns on kAlmostEverything and kScripts, so tables and scripts
    // lose DDR order while layouts keep it.
    for (int bits = 0; bits < 8; ++bits) {
        const bool almostEverything = bits & 1, layouts = bits & 2, scripts = bits & 4;
        PreferenceStore::shared().setBool(kAlmostEverything, almostEverything);
        PreferenceStore::shared().setBool(kLayouts, layouts);
        PreferenceStore::shared().setBool(kScripts, scripts);
        for (const Case &c : cases) {
            bool expected = true;
            // Comparing pointers ties each case to its key object; a case with a null key expects
            // DDR order under every combination.
            if (c.key == &kAlmostEverything)
                expected = !almostEverything;
            else if (c.key == &kLayouts)
                expected = !layouts;
            else if (c.key == &kScripts)
                expected = !scripts;
            EXPECT_EQ(preservesDDROrder(c.kind), expected)
                << qPrintable(queryTypeName(c.kind)) << " with preferences " << bits;
        }
    }
}

TEST_F(PreservesDDROrder, ReadsThePreferenceOnEveryCall)
{
    // Toggling the key between calls shows the result is read afresh each time, not cached.
    PreferenceStore::shared().setBool(kLayouts, true);
    EXPECT_FALSE(preservesDDROrder(XMLQueryType::layouts));
    PreferenceStore::shared().setBool(kLayouts, false);
    EXPECT_TRUE(preservesDDROrder(XMLQueryType::layouts));
    PreferenceStore::shared().setBool(kLayouts, true);
    // Removing a key that was true brings DDR order back, the same as a key never set.
    PreferenceStore::shared().remove(kLayouts);
    EXPECT_TRUE(preservesDDROrder(XMLQueryType::layouts));
}
