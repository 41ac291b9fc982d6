/*
 * Tests PreferenceStore on its own, and the routing of alerts. Typed values written by one store
 * are read back by a second store over the same file. The changed signal fires only when a value
 * actually changes. Missing or mistyped values return the reader's default. An unparsable file
 * starts as an empty store and is replaced by the next write. A final test installs a recording
 * Alerts implementation to check that showAlert and showCancelAlert go through it.
 */
#include "platform/alerts.h"
#include "platform/preferencestore.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

TEST(PreferenceStore, TypedValuesRoundTripThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        PreferenceStore store(path);
        QStringList changes;
        QObject::connect(&store, &PreferenceStore::changed, [&](const QString &key) { changes.append(key); });
        store.setBool(QStringLiteral("NavSortScripts"), false);
        store.setInt(QStringLiteral("HierarchyDisplay"), 1003);
        store.setDictionaryList(QStringLiteral("FunctionFlags"),
                                {QVariantMap{{QStringLiteral("function"), QStringLiteral("Evaluate")},
                                             {QStringLiteral("flag"), QStringLiteral("Indirection")}}});
        // Writing 1003 again emits nothing, so exactly three changes are recorded.
        store.setInt(QStringLiteral("HierarchyDisplay"), 1003); // unchanged: no signal
        EXPECT_EQ(changes, (QStringList{QStringLiteral("NavSortScripts"), QStringLiteral("HierarchyDisplay"),
                                        QStringLiteral("FunctionFlags")}));
    }
    PreferenceStore reread(path);
    EXPECT_FALSE(reread.boolValue(QStringLiteral("NavSortScripts"), true));
    EXPECT_EQ(reread.intValue(QStringLiteral("HierarchyDisplay")), 1003);
    const auto flags = reread.dictionaryListValue(QStringLiteral("FunctionFlags"));
    ASSERT_TRUE(flags.has_value());
    ASSERT_EQ(flags->size(), 1);
    EXPECT_EQ(flags->first().value(QStringLiteral("function")).toString(), QStringLiteral("Evaluate"));
}

TEST(PreferenceStore, MissingOrMistypedValuesReadAsTheReadersDefault)
{
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("p.json")));
    EXPECT_FALSE(store.boolValue(QStringLiteral("Missing")));
    EXPECT_TRUE(store.boolValue(QStringLiteral("Missing"), true));
    store.setInt(QStringLiteral("Number"), 5);
    // An int stored under "Number" is not converted to bool; the default true comes back.
    EXPECT_TRUE(store.boolValue(QStringLiteral("Number"), true));
    // The wrong type and a missing key both give an empty optional, not an empty list.
    EXPECT_FALSE(store.dictionaryListValue(QStringLiteral("Number")).has_value());
    EXPECT_FALSE(store.dictionaryListValue(QStringLiteral("Missing")).has_value());
}

TEST(PreferenceStore, UnreadableFileStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Invalid JSON, which the store must survive.
    f.write("{ not json");
    f.close();
    PreferenceStore store(path);
    EXPECT_FALSE(store.contains(QStringLiteral("anything")));
    // Writing into the empty store overwrites the broken file, as the reread shows.
    store.setBool(QStringLiteral("ShareCrashData"), false);
    PreferenceStore reread(path);
    EXPECT_FALSE(reread.boolValue(QStringLiteral("ShareCrashData"), true));
}

TEST(Alerts, GoThroughTheInstalledImplementation)
{
    RecordingAlerts recorder;
    // The previous instance is restored before any assertion, so an early ASSERT return cannot
    // leave the stack-local recorder installed.
    Alerts *previous = Alerts::instance();
    Alerts::setInstance(&recorder);
    EXPECT_TRUE(showAlert(QStringLiteral("XML Issues Found!"), QStringLiteral("line")));
    EXPECT_TRUE(showCancelAlert(QStringLiteral("Error..."), QStringLiteral("bad")));
    Alerts::setInstance(previous);
    ASSERT_EQ(recorder.shown().size(), 2);
    EXPECT_EQ(recorder.shown()[0].kind, RecordingAlerts::Kind::Ok);
    EXPECT_EQ(recorder.shown()[1].message, QStringLiteral("Error..."));
}
