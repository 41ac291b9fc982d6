#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// What the program knows about a plug-in, by the four-character ID that a DDR
// writes in the `source` attribute of a plug-in call: a map with exactly the
// keys "pluginName", "pluginURL", "pluginDescription" and "developerName", or
// an empty map for an ID not in the table. IDs compare exactly.
QMap<QString, QString> knownPluginInfo(const QString &pluginID);

// Every ID of the table, in table order.
QStringList knownPluginIDs();

} // namespace vantrel
