/*
 * Checks knownPluginInfo, which maps a four-character plug-in ID to a set of named texts, and
 * knownPluginIDs, which lists every ID in the table. Lookups are exact: a different case,
 * surrounding spaces, a shorter ID or an empty string all give an empty result.
 */
#include "model/knownplugins.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace vantrel;

TEST(KnownPlugins, LooksUpAnEntryByExactID)
{
    const auto info = knownPluginInfo(QStringLiteral("MBSP"));
    EXPECT_EQ(info.value(QStringLiteral("pluginName")), QStringLiteral("MBS Plugin"));
    EXPECT_EQ(info.value(QStringLiteral("developerName")), QStringLiteral("Monkeybread Software"));

    EXPECT_EQ(knownPluginInfo(QStringLiteral("FMmp")).value(QStringLiteral("pluginDescription")),
              QStringLiteral("This plugin is provided as a sample as part of the plugin developer SDK."));
    // IDs differing only in case are different plug-ins.
    EXPECT_EQ(knownPluginInfo(QStringLiteral("24uD")).value(QStringLiteral("pluginName")),
              QStringLiteral("24U SimpleDialog Plug-In"));
    EXPECT_EQ(knownPluginInfo(QStringLiteral("CNSj")).value(QStringLiteral("pluginName")), QStringLiteral("CNS Image"));
}

TEST(KnownPlugins, NearMissesAreUnknown)
{
    for (const QString &id : {QStringLiteral("mbsp"), QStringLiteral("MBSP "), QStringLiteral(" MBSP"),
                              QStringLiteral("MBS"), QString()})
        EXPECT_TRUE(knownPluginInfo(id).isEmpty()) << id.toStdString();
}

TEST(KnownPlugins, EveryEntryIsCompleteAndIDsAreDistinct)
{
    const QStringList ids = knownPluginIDs();
    // The table holds 40 entries; building a set from the list shows that no ID appears twice.
    EXPECT_EQ(ids.size(), 40);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    const QStringList keys{QStringLiteral("developerName"), QStringLiteral("pluginDescription"),
                           QStringLiteral("pluginName"), QStringLiteral("pluginURL")};
    for (const QString &id : ids) {
        EXPECT_EQ(id.size(), 4) << id.toStdString();
        const auto info = knownPluginInfo(id);
        // Every entry has exactly these four keys, in this order, and no empty value.
        EXPECT_EQ(info.keys(), keys) << id.toStdString();
        for (const QString &value : info)
            EXPECT_FALSE(value.isEmpty()) << id.toStdString();
        // Each entry's URL uses https.
        EXPECT_TRUE(info.value(QStringLiteral("pluginURL")).startsWith(QLatin1String("https://"))) << id.toStdString();
    }
}
