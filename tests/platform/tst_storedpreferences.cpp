/*
 * Tests StoredPreferences over the process-wide shared store, which is cleared before and after
 * each test so no keys leak between tests. On first launch, loadPreferences writes every key with
 * its initial value. A store that already holds flags but no navigation keys gets different sort
 * defaults. A missing or mistyped flag list is reset to the defaults while every other stored
 * value is kept. The last test covers the editable flag list: addOne, revertClicked,
 * savePreferences and defaultsClicked, together with the backup that revert returns to.
 */
#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"
#include "platform/storedpreferences.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

class StoredPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { store().clearAll(); }
    void TearDown() override { store().clearAll(); }

    static PreferenceStore &store() { return PreferenceStore::shared(); }

    static QList<QVariantMap> storedFlags()
    {
        // Falls back to a list holding one empty map. A missing or damaged flag list then equals
        // neither the defaults nor an empty list.
        return store().strictDictionaryListValue(PreferenceKey::FunctionFlags).value_or(QList<QVariantMap>{{}});
    }
};

} // namespace

TEST_F(StoredPreferencesTest, FirstLaunchWritesEveryKeyWithItsInitialValue)
{
    StoredPreferences prefs;
    prefs.loadPreferences();

    EXPECT_EQ(store().integerValue(PreferenceKey::HierarchyDisplay), 1000);
    EXPECT_EQ(storedFlags(), defaultFunctionFlags());
    // Six groups default to true, while NavAutoRunReportCard below is written as false.
    for (const QString &key : {PreferenceKey::ShareCrashData, PreferenceKey::ShareUpdateData,
                               PreferenceKey::ShareActivityData, PreferenceKey::NavSortAlmostEverything,
                               PreferenceKey::NavSortScripts, PreferenceKey::NavSortLayouts}) {
        ASSERT_TRUE(store().contains(key)) << key.toStdString();
        EXPECT_TRUE(store().boolValue(key)) << key.toStdString();
    }
    ASSERT_TRUE(store().contains(PreferenceKey::NavAutoRunReportCard));
    EXPECT_FALSE(store().boolValue(PreferenceKey::NavAutoRunReportCard, true));
    EXPECT_EQ(store().stringValue(PreferenceKey::InjectionTest), QStringLiteral("INJECTION_TEST"));
    // The check reflects the stored value, and loading alone does not count as a change.
    EXPECT_TRUE(prefs.check(StoredPreferences::Check::SortScripts));
    EXPECT_FALSE(prefs.preferencesChanged());
}

TEST_F(StoredPreferencesTest, AStoreWithFlagsButNoNavigationGroupGetsTheOlderSortDefaults)
{
    // An empty but present flag list marks the store as one that already existed.
    store().setDictionaryList(PreferenceKey::FunctionFlags, {});
    StoredPreferences prefs;
    prefs.loadPreferences();
    EXPECT_TRUE(store().boolValue(PreferenceKey::NavSortAlmostEverything));
    // Traced: AlmostEverything stays true, while Scripts and Layouts come out false instead of the
    // first-launch true.
    EXPECT_FALSE(store().boolValue(PreferenceKey::NavSortScripts, true));
    EXPECT_FALSE(store().boolValue(PreferenceKey::NavSortLayouts, true));
    // A stored empty list stays empty: defaults come back only when it is missing.
    EXPECT_TRUE(prefs.functionsToFlag().isEmpty());
    EXPECT_TRUE(storedFlags().isEmpty());
}

// A missing or damaged flag list restores the default flags, and nothing else
// the user stored is overwritten.
TEST_F(StoredPreferencesTest, MissingOrDamagedFlagsResetOnlyTheFlags)
{
    // First run: no flag key at all. Second run: a string stored where the list belongs.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        store().clearAll();
        if (damaged)
            store().setString(PreferenceKey::FunctionFlags, QStringLiteral("not a list"));
        store().setBool(PreferenceKey::ShareCrashData, false);
        store().setBool(PreferenceKey::ShareActivityData, false);
        store().setBool(PreferenceKey::NavAutoRunReportCard, true);
        store().setBool(PreferenceKey::NavSortScripts, false);
        // Values the user chose before loading; each must survive the reset of the flags.
        store().setInt(PreferenceKey::HierarchyDisplay, 1003);

        StoredPreferences prefs;
        prefs.loadPreferences();

        EXPECT_EQ(storedFlags(), defaultFunctionFlags());
        EXPECT_EQ(prefs.functionsToFlag(), defaultFunctionFlags());
        EXPECT_FALSE(store().boolValue(PreferenceKey::ShareCrashData, true));
        EXPECT_FALSE(store().boolValue(PreferenceKey::ShareActivityData, true));
        EXPECT_TRUE(store().boolValue(PreferenceKey::NavAutoRunReportCard));
        EXPECT_FALSE(store().boolValue(PreferenceKey::NavSortScripts, true));
        EXPECT_EQ(store().integerValue(PreferenceKey::HierarchyDisplay), 1003);
        EXPECT_FALSE(prefs.check(StoredPreferences::Check::ShareCrashData));
        EXPECT_TRUE(prefs.check(StoredPreferences::Check::AutoRunReportCard));
        // StoredPreferences reads these back from the store, not from its own defaults.
        EXPECT_EQ(prefs.hierarchyDisplayTag(), 1003);
        // Keys the store lacked are written, so the groups read back complete.
        EXPECT_TRUE(store().boolValue(PreferenceKey::ShareUpdateData));
        EXPECT_TRUE(store().boolValue(PreferenceKey::NavSortLayouts));
    }
}

TEST_F(StoredPreferencesTest, RevertDropsUnsavedEditsAndSaveKeepsThem)
{
    StoredPreferences prefs;
    prefs.loadPreferences();

    // Appends one entry to the six defaults, giving seven.
    prefs.addOne();
    EXPECT_EQ(prefs.functionsToFlag().size(), 7);
    prefs.revertClicked();
    EXPECT_EQ(prefs.functionsToFlag(), defaultFunctionFlags());

    prefs.addOne();
    prefs.savePreferences();
    const QList<QVariantMap> stored = storedFlags();
    ASSERT_EQ(stored.size(), 7);
    // The added entry is an empty function and flag pair.
    EXPECT_EQ(stored.last(), functionFlagEntry(QString(), QString()));
    // Saving leaves the backup at the defaults, even though seven entries are now stored.
    EXPECT_EQ(prefs.functionsToFlagBackup(), defaultFunctionFlags());

    // After defaults are applied, revert still yields the default list.
    prefs.defaultsClicked();
    prefs.revertClicked();
    EXPECT_EQ(prefs.functionsToFlag(), defaultFunctionFlags());
}
