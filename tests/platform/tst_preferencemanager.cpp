/*
 * Tests how PreferenceManager turns the stored function-flag list into a table keyed by the six
 * names of functionFlagNames(), plus its display tag and its process-wide instance. Each test gets
 * a store backed by a JSON file in its own temporary directory, writes to that store, then builds
 * a manager over it. The table is read through shared-pointer snapshots. A manager follows later
 * writes to its store without being rebuilt, yet a snapshot taken earlier keeps what it held, and
 * concurrent readers always receive one complete table.
 */
#include "platform/preferencekeys.h"
#include "platform/preferencemanager.h"
#include "platform/preferencestore.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

using namespace vantrel;

namespace {

// Converts UTF-8 literals for functionFlagEntry, so the lists below read as plain function and
// flag pairs.
QVariantMap entry(const char *function, const char *flag)
{
    return functionFlagEntry(QString::fromUtf8(function), QString::fromUtf8(flag));
}

class PreferenceManagerTest : public ::testing::Test
{
protected:
    // Declared before store because members are built in declaration order, so the directory
    // exists when the store takes its file path.
    QTemporaryDir dir;
    PreferenceStore store{dir.filePath(QStringLiteral("prefs.json"))};

    // Takes a fresh snapshot on every call, so each check sees the table as it stands after the
    // latest write to the store.
    static QStringList functionsFlagged(const PreferenceManager &manager, const char *category)
    {
        return manager.preferencesPreppedAdditionalFunctionsToFlag()->value(QString::fromUtf8(category));
    }
};

} // namespace

// Only constructing the manager writes the InjectionTest marker here, since nothing was stored
// beforehand.
TEST_F(PreferenceManagerTest, NothingStoredGivesSixEmptyCategoriesAndWritesTheMarker)
{
    PreferenceManager manager(store);
    const FunctionFlagTablePtr table = manager.preferencesPreppedAdditionalFunctionsToFlag();
    EXPECT_EQ(table->keys().size(), 6);
    for (const QString &category : functionFlagNames()) {
        ASSERT_TRUE(table->contains(category)) << category.toStdString();
        EXPECT_TRUE(table->value(category).isEmpty());
    }
    EXPECT_EQ(store.stringValue(PreferenceKey::InjectionTest), QStringLiteral("INJECTION_TEST"));
}

TEST_F(PreferenceManagerTest, EntriesAreFiledByExactCategoryInStoredOrderWithRepeats)
{
    // Traced: "Let" under "Evaluate()" appears twice and stays twice. "evaluate()" differs in
    // case, "User Defined 1 " has a trailing space, and "" is empty, so those three entries match
    // no category.
    store.setDictionaryList(PreferenceKey::FunctionFlags,
                            {entry("Let", "Evaluate()"), entry("Evaluate", "Evaluate()"), entry("Let", "Evaluate()"),
                             entry("Position", "evaluate()"), entry("Left", "User Defined 1 "), entry("Right", ""),
                             entry("", "User Defined 2"), entry("Case", "User Defined 1"),
                             entry("Case", "Get(ScriptResult)")});
    PreferenceManager manager(store);
    EXPECT_EQ(functionsFlagged(manager, "Evaluate()"),
              (QStringList{QStringLiteral("Let"), QStringLiteral("Evaluate"), QStringLiteral("Let")}));
    // Case, spacing and empty flags match no category; an empty function name is kept.
    EXPECT_EQ(functionsFlagged(manager, "User Defined 1"), QStringList{QStringLiteral("Case")});
    // The entry with an empty function name is filed as one empty string, not skipped.
    EXPECT_EQ(functionsFlagged(manager, "User Defined 2"), QStringList{QString()});
    EXPECT_EQ(functionsFlagged(manager, "Get(ScriptResult)"), QStringList{QStringLiteral("Case")});
    // Categories that received no entries still exist and read as empty.
    EXPECT_TRUE(functionsFlagged(manager, "Get(ScriptParameter)").isEmpty());
    EXPECT_TRUE(functionsFlagged(manager, "ExecuteSQL()").isEmpty());
}

TEST_F(PreferenceManagerTest, OneElementThatIsNotADictionaryEmptiesTheWholeList)
{
    // Written straight into the file, as another program could leave it.
    QFile file(store.filePath());
    // Raw JSON bypasses setDictionaryList, so the list can hold a bare string beside two valid
    // dictionaries.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"json({"FunctionFlags": [{"function": "Let", "flag": "Evaluate()"},
                                      {"function": "Case", "flag": "Evaluate()"}, "Position"],
                 "ShareCrashData": false})json");
    file.close();
    // Makes the store read the file written above before the manager is built from it.
    store.reload();
    PreferenceManager manager(store);
    // The single string element "Position" discards the two valid entries as well.
    EXPECT_TRUE(manager.preferencesAdditionalFunctionsToFlag().isEmpty());
    EXPECT_TRUE(functionsFlagged(manager, "Evaluate()").isEmpty());
    // Reading the flags never touches the user's other choices.
    EXPECT_TRUE(store.contains(PreferenceKey::ShareCrashData));
    EXPECT_FALSE(store.boolValue(PreferenceKey::ShareCrashData, true));
}

TEST_F(PreferenceManagerTest, AChangeOfTheStoredFlagsRebuildsTheTableButKeepsEarlierSnapshots)
{
    store.setDictionaryList(PreferenceKey::FunctionFlags, {entry("Let", "User Defined 1")});
    PreferenceManager manager(store);
    // Snapshot taken before the store changes, to show it does not follow later writes.
    const FunctionFlagTablePtr before = manager.preferencesPreppedAdditionalFunctionsToFlag();

    // The same manager picks up this write with no new construction.
    store.setDictionaryList(PreferenceKey::FunctionFlags, {entry("Case", "User Defined 1")});
    EXPECT_EQ(functionsFlagged(manager, "User Defined 1"), QStringList{QStringLiteral("Case")});
    EXPECT_EQ(before->value(QStringLiteral("User Defined 1")), QStringList{QStringLiteral("Let")});

    // With the key gone, the category reads empty again.
    store.remove(PreferenceKey::FunctionFlags);
    EXPECT_TRUE(functionsFlagged(manager, "User Defined 1").isEmpty());
}

TEST_F(PreferenceManagerTest, ReadersTakeTheTableWholeWhileItIsRebuilt)
{
    // Every table the writer publishes flags one function under all six
    // categories; a reader mixing two tables would see two names.
    auto tableOf = [](int generation) {
        QList<QVariantMap> entries;
        for (const QString &category : functionFlagNames())
            entries.append(functionFlagEntry(QStringLiteral("F%1").arg(generation), category));
        return entries;
    };
    store.setDictionaryList(PreferenceKey::FunctionFlags, tableOf(0));
    PreferenceManager manager(store);

    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::atomic<long> reads = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const FunctionFlagTablePtr table = manager.preferencesPreppedAdditionalFunctionsToFlag();
                QSet<QString> names;
                for (const QString &category : functionFlagNames()) {
                    const QStringList functions = table->value(category);
                    // Any category without exactly one function means a reader saw a partly built
                    // table.
                    if (functions.size() != 1)
                        ++torn;
                    names.unite(QSet<QString>(functions.begin(), functions.end()));
                }
                // More than one distinct name means categories came from two generations.
                if (names.size() != 1 || table->size() != 6)
                    ++torn;
                ++reads;
            }
        });
    }
    // The writer publishes 300 tables from this thread while the four readers loop.
    for (int generation = 1; generation <= 300; ++generation)
        store.setDictionaryList(PreferenceKey::FunctionFlags, tableOf(generation));
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    // After the last write the table holds generation 300.
    EXPECT_EQ(functionsFlagged(manager, "Evaluate()"), QStringList{QStringLiteral("F300")});
}

// Only an integer-typed value counts. The int 1001 is read, while the string "1001" and the bool
// true both fall back to 1000.
TEST_F(PreferenceManagerTest, DisplayTagIsTheStoredWholeNumberOr1000)
{
    PreferenceManager manager(store);
    EXPECT_EQ(manager.displayTag(), 1000);
    store.setInt(PreferenceKey::HierarchyDisplay, 1001);
    EXPECT_EQ(manager.displayTag(), 1001);
    store.setString(PreferenceKey::HierarchyDisplay, QStringLiteral("1001"));
    EXPECT_EQ(manager.displayTag(), 1000);
    store.setBool(PreferenceKey::HierarchyDisplay, true);
    EXPECT_EQ(manager.displayTag(), 1000);
}

TEST(PreferenceManagerShared, IsOneInstanceOverTheProcessStore)
{
    PreferenceManager *first = nullptr;
    std::vector<std::thread> threads;
    std::atomic<PreferenceManager *> seen[4] = {};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { seen[i] = &PreferenceManager::shared(); });
    for (std::thread &t : threads)
        t.join();
    first = seen[0].load();
    for (auto &s : seen)
        EXPECT_EQ(s.load(), first);
}
